/*
 * Checks fill polygons and shape distances with plain numbers, without drawing anything. Fills are
 * tested in two ways: by area, which shows that the right amount is visible, and by sample points,
 * which show that the right side is. Area alone would miss a fill growing from the wrong edge.
 * Shapes are probed at three points and then at a few known distances. Most tests walk a table of
 * cases, with SCOPED_TRACE naming the failing row.
 */
#include "platform/render/SpriteGeometry.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using SpriteGeometry::FillPolygon;
using SpriteGeometry::PolygonArea;
using SpriteGeometry::PolygonContains;

// Builds options for one fill; origin is a plain int because its meaning depends on the method.
SpriteOptions Fill(FillMethod method, int origin, float amount, bool clockwise = true) {
    SpriteOptions o;
    o.fillMethod = method;
    o.fillOrigin = origin;
    o.fillAmount = amount;
    o.fillClockwise = clockwise;
    return o;
}

TEST(SpriteGeometry, FillShowsTheAmountAsArea) {
    // Radial fills are by angle, so their area equals the amount at multiples of 1/8.
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        float area;
    };
    // At 1/8 the sector is a right triangle with legs of 0.5, so its area is 0.125. The last case
    // asks for 1.7 and must clamp to the full square.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.3f, 0.3f},    {FillMethod::Horizontal, 1, 0.7f, 0.7f},
        {FillMethod::Vertical, 0, 0.25f, 0.25f},    {FillMethod::Vertical, 1, 1.f, 1.f},
        {FillMethod::Radial360, 0, 0.125f, 0.125f}, {FillMethod::Radial360, 1, 0.5f, 0.5f},
        {FillMethod::Radial360, 2, 0.625f, 0.625f}, {FillMethod::Radial360, 3, 0.875f, 0.875f},
        {FillMethod::Radial360, 0, 1.f, 1.f},       {FillMethod::Horizontal, 0, 1.7f, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " origin " << c.origin << " " << c.amount);
        EXPECT_NEAR(PolygonArea(FillPolygon(Fill(c.method, c.origin, c.amount))), c.area, 1e-4f);
        // Turning the other way gives the mirrored sector with the same area; the horizontal and
        // vertical fills ignore the direction.
        EXPECT_NEAR(PolygonArea(FillPolygon(Fill(c.method, c.origin, c.amount, false))), c.area, 1e-4f);
    }
}

TEST(SpriteGeometry, NothingShowsAtZeroOrBelow) {
    // Zero and a negative amount must both give an empty polygon, not one with zero area.
    for (float amount : {0.f, -0.5f}) {
        for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
            EXPECT_TRUE(FillPolygon(Fill(m, 0, amount)).empty());
        }
    }
}

TEST(SpriteGeometry, FillsGrowFromTheirOrigin) {
    // Unit square, y down: (0.1, 0.9) is bottom-left, (0.9, 0.1) top-right.
    struct Case {
        SpriteOptions options;
        PointF shown;
        PointF hidden;
    };
    // Each pair puts one point in the half or quarter that should show and one where nothing
    // should. Three quarters clockwise from the right passes the lower right, lower left and upper
    // left, so only the upper right stays hidden.
    const Case cases[] = {
        {Fill(FillMethod::Horizontal, 0, 0.5f), {0.2f, 0.5f}, {0.8f, 0.5f}},
        {Fill(FillMethod::Horizontal, 1, 0.5f), {0.8f, 0.5f}, {0.2f, 0.5f}},
        {Fill(FillMethod::Vertical, 0, 0.5f), {0.5f, 0.8f}, {0.5f, 0.2f}},
        {Fill(FillMethod::Vertical, 1, 0.5f), {0.5f, 0.2f}, {0.5f, 0.8f}},
        // From the bottom, clockwise on screen passes the lower left first.
        {Fill(FillMethod::Radial360, 0, 0.25f), {0.1f, 0.9f}, {0.9f, 0.9f}},
        {Fill(FillMethod::Radial360, 0, 0.25f, false), {0.9f, 0.9f}, {0.1f, 0.9f}},
        {Fill(FillMethod::Radial360, 2, 0.25f), {0.9f, 0.1f}, {0.1f, 0.1f}},
        {Fill(FillMethod::Radial360, 1, 0.75f), {0.1f, 0.1f}, {0.9f, 0.1f}},
        {Fill(FillMethod::Radial360, 3, 0.5f), {0.5f, 0.1f}, {0.5f, 0.9f}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        std::vector<PointF> poly = FillPolygon(cases[i].options);
        EXPECT_TRUE(PolygonContains(poly, cases[i].shown));
        EXPECT_FALSE(PolygonContains(poly, cases[i].hidden));
    }
}

TEST(SpriteGeometry, ShapesContainTheirCentreAndExcludeWhatTheyCut) {
    const float w = 100.f, h = 60.f;
    // The size is uneven so that swapping width and height would show. The y of 33 is 0.55 of 60,
    // the point the star is built around. The corner probe is 1 px in from the top left, and
    // edgeMid is 1 px in from the middle of the right side.
    PointF centre{50.f, 33.f}, corner{1.f, 1.f}, edgeMid{99.f, 30.f};
    struct Case {
        SpriteShape shape;
        bool cornerInside;
        bool edgeMidInside;
    };
    // The right-pointing triangle holds the corner probe because its upper edge has dropped only
    // 0.3 px at x = 1. The rounded rectangle does not: its radius is 12 px, which leaves (1, 1)
    // about 3.6 px outside.
    const Case cases[] = {
        {SpriteShape::Rect, true, true},          {SpriteShape::RoundRect, false, true},
        {SpriteShape::Pill, false, true},         {SpriteShape::Circle, false, true},
        {SpriteShape::Diamond, false, true},      {SpriteShape::Triangle, false, false},
        {SpriteShape::TriangleDown, true, false}, {SpriteShape::TriangleLeft, false, true},
        {SpriteShape::TriangleRight, true, true}, {SpriteShape::Star, false, false},
        {SpriteShape::Hexagon, false, true},      {SpriteShape::Shield, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        EXPECT_LT(SpriteGeometry::ShapeDistance(c.shape, centre, w, h), 0.f);
        EXPECT_EQ(SpriteGeometry::ShapeDistance(c.shape, corner, w, h) < 0.f, c.cornerInside);
        EXPECT_EQ(SpriteGeometry::ShapeDistance(c.shape, edgeMid, w, h) < 0.f, c.edgeMidInside);
    }
    // The empty shape has no inside, so even the centre must read as outside.
    EXPECT_GT(SpriteGeometry::ShapeDistance(SpriteShape::None, centre, w, h), 0.f);
    // Distances are in pixels: a rect's edge is 10 px from a point 10 px inside.
    EXPECT_NEAR(SpriteGeometry::ShapeDistance(SpriteShape::Rect, {10.f, 30.f}, w, h), -10.f, 1e-4f);
    // The point lies 10 px below the ellipse's lowest point, at y 60. The tolerance is wider than
    // for the rectangle because the ellipse distance is an approximation.
    EXPECT_NEAR(SpriteGeometry::ShapeDistance(SpriteShape::Circle, {50.f, 70.f}, w, h), 10.f, 0.5f);
}

}  // namespace
}  // namespace Engine
