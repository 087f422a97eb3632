/*
 * Checks the world pass: sorting, culling, picking by window point and the pixels that reach a
 * software surface. Most tests need only a NullRenderer and read the result from LastDrawOrder;
 * the last two draw for real and look at single pixels. The expected numbers rest on the fixture's
 * camera, 96 pixels per unit with the world origin at window (270, 480).
 */
#include "platform/render/WorldPass.h"

#include "platform/core/Log.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/SdlSurfaceRenderer.h"
#include "platform/render/WorldTestScene.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace Engine {
namespace {

using WorldPassTest = WorldTestScene;

// Draws once and returns the names in drawing order. The pass reports instance ids alone, so the
// names are gathered from the registry first, including those of drawables that will not be drawn.
std::vector<std::string> DrawnNames(IRenderer& r) {
    std::map<int64_t, std::string> names;
    for (WorldDrawable* d : WorldPass::Registry()) names[d->InstanceId()] = d->gameObject().Name();
    WorldPass::Draw(r);
    std::vector<std::string> out;
    for (int64_t id : WorldPass::LastDrawOrder()) out.push_back(names[id]);
    return out;
}

TEST_F(WorldPassTest, SortsByLayerThenOrderThenCreation) {
    // Made in an order that no single key explains.
    Sprite("unitHigh", {0, 0}, "Units", 5);
    Sprite("groundB", {0, 0}, "Ground", 1);
    Sprite("unitLowFirst", {0, 0}, "Units", -3);
    Sprite("default", {0, 0});
    Sprite("groundA", {0, 0}, "Ground", 0);
    Sprite("unitLowSecond", {0, 0}, "Units", -3);
    Sprite("groundTie", {0, 0}, "Ground", 1);
    NullRenderer r;
    // "groundB" and "groundTie" share layer and order, so the one made first is drawn first.
    // "unitLowFirst" has the lowest order of all but still follows "default", because the layer is
    // compared before the order.
    EXPECT_EQ(DrawnNames(r), (std::vector<std::string>{"groundA", "groundB", "groundTie", "default", "unitLowFirst",
                                                       "unitLowSecond", "unitHigh"}));
}

TEST_F(WorldPassTest, UnknownLayerSortsAsDefaultAndLogsOnce) {
    LogCapture log;
    Sprite("a", {0, 0}, "Nowhere", 2);
    Sprite("b", {0, 0}, "Nowhere", 1);
    Sprite("ground", {0, 0}, "Ground");
    Sprite("unit", {0, 0}, "Units");
    NullRenderer r;
    // "a" and "b" land between Ground and Units, where Default is, and their own orders still
    // count: 1 before 2.
    EXPECT_EQ(DrawnNames(r), (std::vector<std::string>{"ground", "b", "a", "unit"}));
    // Two sprites name the missing layer, yet one warning is expected.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Unknown sorting layer 'Nowhere'; drawn as Default"), 1);
}

TEST_F(WorldPassTest, CullsToTheViewAndSkipsHiddenInactiveAndDisabled) {
    // The view is x in [-2.8125, 2.8125], y in [-5, 5]; sprites are 1 x 1.
    Sprite("inside", {0, 0});
    Sprite("edge", {3.2f, 0});  // reaches x = 2.7
    // Starts at x = 2.9, just past the view's edge.
    Sprite("outsideRight", {3.4f, 0});
    // Starts at y = 5.1, just above the view.
    Sprite("outsideTop", {0, 5.6f});
    Sprite("hidden", {0, 0})->visible = false;
    Sprite("disabled", {0, 0})->SetEnabled(false);
    Sprite("inactive", {0, 0})->gameObject().SetActive(false);
    // A destroyed object must leave the pass at once, not at the end of a frame.
    Object::DestroyImmediate(&Sprite("destroyed", {0, 0})->gameObject());
    NullRenderer r;
    EXPECT_EQ(DrawnNames(r), (std::vector<std::string>{"inside", "edge"}));

    camera->transform().SetPosition({4, 0});
    // The view now covers x from 1.1875 to 6.8125. "inside" ends at 0.5 and drops out, and
    // "outsideTop" is still too high.
    EXPECT_EQ(DrawnNames(r), (std::vector<std::string>{"edge", "outsideRight"}));
}

TEST_F(WorldPassTest, TopAtPicksWhatIsDrawnLast) {
    // Unit squares around the origin: window 222..318 x 432..528.
    SpriteRenderer* ground = Sprite("ground", {0, 0}, "Ground", 50);
    SpriteRenderer* low = Sprite("low", {0, 0}, "Units", 1);
    SpriteRenderer* high = Sprite("high", {0.5f, 0}, "Units", 2);
    // "high" covers window x 270 to 366, so 230 meets only "low" and "ground".
    EXPECT_EQ(WorldPass::TopAt({230, 480}), low);
    // All three cover x = 300; the highest order in the last layer wins.
    EXPECT_EQ(WorldPass::TopAt({300, 480}), high);
    high->SetEnabled(false);
    EXPECT_EQ(WorldPass::TopAt({300, 480}), low);
    low->gameObject().SetActive(false);
    EXPECT_EQ(WorldPass::TopAt({300, 480}), ground);
    EXPECT_EQ(WorldPass::TopAt({10, 10}), nullptr);
}

TEST_F(WorldPassTest, NoCameraDrawsNothing) {
    Sprite("a", {0, 0});
    // A disabled camera no longer counts as the main one.
    camera->SetEnabled(false);
    NullRenderer r;
    EXPECT_EQ(WorldPass::Draw(r), 0);
    EXPECT_TRUE(WorldPass::LastDrawOrder().empty());
}

TEST_F(WorldPassTest, ScreenRectFollowsTheMainCamera) {
    SpriteRenderer* sr = Sprite("a", {1, 2});
    sr->size = {2, 1};
    sr->pivot = {0, 0};
    // 96 px per unit, origin at (270, 480): x 1..3 -> 366..558, y 2..3 -> 288..192.
    auto rect = sr->ScreenRect();
    ASSERT_TRUE(rect);
    EXPECT_EQ(*rect, (Rect{366, 192, 192, 96}));
    sr->transform().SetLocalScale({-1, 1, 1});  // mirrored about its position: x -1..1
    // The left edge is at 270 - 96 = 174. The width stays positive although the scale is negative.
    EXPECT_EQ(*sr->ScreenRect(), (Rect{174, 192, 192, 96}));
}

TEST_F(WorldPassTest, MirroredSpriteIsFlippedOnTheSoftwareSurface) {
    // A right-pointing yellow triangle: mirrored, its point is on the left.
    auto r = SdlSurfaceRenderer::Create(RenderConfig{});
    ASSERT_NE(r, nullptr);
    SpriteRenderer* plain = Sprite("arrow_right", {-1.5f, 0});
    SpriteRenderer* mirrored = Sprite("arrow_right", {1.5f, 0});
    mirrored->transform().SetLocalScale({-1, 1, 1});
    r->BeginFrame(Color::Black());
    WorldPass::Draw(*r);
    PixelBuffer px = r->ReadPixels();
    // Red is high in yellow and zero in the black background, so one channel tells them apart.
    auto lit = [&](PointF world) {
        PointF w = camera->WorldToWindow(world);
        return px.At(static_cast<int>(w.x), static_cast<int>(w.y)).r > 200;
    };
    // The flat side is lit all the way up; beside the point, high up, is dark.
    const Rect p = plain->WorldBounds(), m = mirrored->WorldBounds();
    // The bounds run from x = -2 to -1, so the probes are at -1.9 and -1.05, close under the top
    // edge at 0.5.
    EXPECT_TRUE(lit({p.x + 0.1f, 0.4f}));
    EXPECT_FALSE(lit({p.Right() - 0.05f, 0.4f}));
    // The same two probes with the sides swapped, at 1.9 and 1.05.
    EXPECT_TRUE(lit({m.Right() - 0.1f, 0.4f}));
    EXPECT_FALSE(lit({m.x + 0.05f, 0.4f}));
}

TEST_F(WorldPassTest, ASpriteRendererWithoutAPictureDrawsNothing) {
    auto r = SdlSurfaceRenderer::Create(RenderConfig{});
    ASSERT_NE(r, nullptr);
    SpriteRenderer* empty = Sprite("arrow_right", {0, 0});
    // Cleared after creation because the helper uses the object's name as the sprite name.
    empty->sprite.clear();
    r->BeginFrame(Color::Black());
    WorldPass::Draw(*r);
    PixelBuffer px = r->ReadPixels();
    PointF centre = camera->WorldToWindow({0, 0});
    const auto pixel = px.At(static_cast<int>(centre.x), static_cast<int>(centre.y));
    // The frame was cleared to black, so a sum of 0 means nothing was painted here.
    EXPECT_EQ(pixel.r + pixel.g + pixel.b, 0);
    EXPECT_EQ(WorldPass::TopAt(centre), empty);  // still there for taps
}

}  // namespace
}  // namespace Engine
