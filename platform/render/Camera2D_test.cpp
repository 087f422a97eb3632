/*
 * Checks the camera maths against values worked out by hand, without a scene or a screen. Known
 * points are mapped forward into each space and back, then position, size and pixel size are
 * changed on a live camera to show that results follow. The last test covers zero sizes.
 */
#include "platform/render/Camera2D.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// A 540 x 960 view of size 5: 96 pixels per unit, 5.625 x 10 units visible.
Camera2D PortraitCamera(PointF at = {}) { return Camera2D(5.f, 540, 960, at); }

TEST(Camera2D, MapsWorldToScreenWindowAndViewport) {
    struct Case {
        PointF world;
        PointF screen;  // y up
        PointF window;  // y down
        PointF viewport;
    };
    // For (1, 2), screen x is 270 + 96 = 366 and y is 480 + 2 * 96 = 672; window y is 960 - 672 =
    // 288.
    const Case cases[] = {
        {{0.f, 0.f}, {270.f, 480.f}, {270.f, 480.f}, {0.5f, 0.5f}},
        {{-2.8125f, -5.f}, {0.f, 0.f}, {0.f, 960.f}, {0.f, 0.f}},
        {{2.8125f, 5.f}, {540.f, 960.f}, {540.f, 0.f}, {1.f, 1.f}},
        {{1.f, 2.f}, {366.f, 672.f}, {366.f, 288.f}, {366.f / 540.f, 0.7f}},
    };
    Camera2D cam = PortraitCamera();
    EXPECT_FLOAT_EQ(cam.PixelsPerUnit(), 96.f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y);
        PointF s = cam.WorldToScreen(c.world), w = cam.WorldToWindow(c.world), v = cam.WorldToViewport(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
        EXPECT_NEAR(w.x, c.window.x, 1e-3f);
        EXPECT_NEAR(w.y, c.window.y, 1e-3f);
        EXPECT_NEAR(v.x, c.viewport.x, 1e-5f);
        EXPECT_NEAR(v.y, c.viewport.y, 1e-5f);
        PointF back = cam.ScreenToWorld(c.screen), back2 = cam.WindowToWorld(c.window);
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
        EXPECT_NEAR(back2.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back2.y, c.world.y, 1e-4f);
    }
}

TEST(Camera2D, FollowsPositionSizeAndAspect) {
    Camera2D cam = PortraitCamera({10.f, -3.f});
    PointF centre = cam.WorldToScreen({10.f, -3.f});
    EXPECT_NEAR(centre.x, 270.f, 1e-3f);
    EXPECT_NEAR(centre.y, 480.f, 1e-3f);

    // Now 960 / 20 = 48 pixels per unit, so one unit right of the centre is 270 + 48 = 318.
    cam.size = 10.f;  // zoomed out: one unit covers half the pixels
    EXPECT_NEAR(cam.WorldToScreen({11.f, -3.f}).x, 318.f, 1e-3f);

    RectF bounds = cam.WorldBounds();
    // Half the width is 10 * 540 / 960 = 5.625.
    EXPECT_NEAR(bounds.x, 10.f - 5.625f, 1e-4f);
    EXPECT_NEAR(bounds.y, -13.f, 1e-4f);
    EXPECT_NEAR(bounds.w, 11.25f, 1e-4f);
    EXPECT_NEAR(bounds.h, 20.f, 1e-4f);

    cam.SetPixelSize(1080, 960);  // a wider target widens the view, not the height
    EXPECT_FLOAT_EQ(cam.aspect, 1.125f);
    EXPECT_NEAR(cam.WorldBounds().h, 20.f, 1e-4f);
}

TEST(Camera2D, DegenerateSettingsStayFinite) {
    // Zero pixels are raised to 1, while size 0 stays and takes the guarded paths.
    Camera2D cam(0.f, 0, 0);
    PointF v = cam.WorldToViewport({3.f, 4.f});
    EXPECT_FLOAT_EQ(v.x, 0.5f);
    EXPECT_FLOAT_EQ(v.y, 0.5f);
    EXPECT_EQ(cam.PixelWidth(), 1);
    EXPECT_FLOAT_EQ(cam.PixelsPerUnit(), 0.f);
}

}  // namespace
}  // namespace Engine
