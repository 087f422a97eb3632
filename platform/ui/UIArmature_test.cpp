/*
 * Checks a UI armature from building to pixels and messages. The figure is drawn by the software
 * renderer, and the span of lit columns shows its size, place and mirroring; then an animation is
 * run frame by frame to see that its end is announced once.
 */
#include "platform/ui/UIArmature.h"

#include "platform/anim/ArmatureFactory.h"
#include "platform/render/SdlSurfaceRenderer.h"
#include "tests/support/UiTestScene.h"

#include <gtest/gtest.h>

#include <any>

namespace Engine {
namespace {

class UIArmatureTest : public UiTestScene {
protected:
    // Left and right edges of what the canvas draws, in window pixels.
    std::pair<int, int> DrawnSpan() {
        RenderConfig cfg;
        auto surface = SdlSurfaceRenderer::Create(cfg);
        if (!surface) return {-1, -1};
        surface->BeginFrame(Color::Black());
        UISystem::DrawAll(*surface);
        const PixelBuffer px = surface->ReadPixels();
        // These start crossed, so an empty picture returns a hi of -1, which the test rejects
        // before comparing spans.
        int lo = px.width, hi = -1;
        for (int y = 0; y < px.height; ++y)
            for (int x = 0; x < px.width; ++x) {
                const Rgba8 c = px.At(x, y);
                if (c.r + c.g + c.b > 0) {
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
            }
        return {lo, hi};
    }
};

class Listener : public Component {
public:
    // Counts the "complete" messages sent to the object this component sits on; other names add 0.
    int completes = 0;
    void OnMessage(std::string_view name, const std::any&) override { completes += name == "complete"; }
};

TEST_F(UIArmatureTest, DrawsAroundItsPivotAtItsScaleAndMirrors) {
    ASSERT_TRUE(ArmatureFactory::Shared().LoadDataSet("Adventurer"));
    GameObject* slot = Box("slot", {0, 0}, {10, 10});
    UIArmature* a = UIArmature::Build("Hero_1H_2B_3S", "Adventurer", *slot);
    slot->transform().SetLocalScale({25, 25, 0});
    const auto [lo, hi] = DrawnSpan();
    ASSERT_GE(hi, 0);
    // The figure is about 0.6 units wide: 0.6 x 25 canvas units at half a pixel each.
    EXPECT_GT(hi - lo, 4);
    EXPECT_LT(hi - lo, 20);
    // The span must include column 270, the middle of the 540 pixel window, where the pivot lies.
    EXPECT_LE(lo, 270);
    EXPECT_GE(hi, 270);
    slot->transform().SetLocalScale({-25, 25, 0});
    const auto [mlo, mhi] = DrawnSpan();
    // Mirroring maps column x to 539 - x, so edges of 266 and 274 would become 265 and 273, and
    // the old right edge gives the new left one. One pixel is left for rounding.
    EXPECT_NEAR(mlo, 540 - 1 - hi, 1);
    EXPECT_NEAR(mhi, 540 - 1 - lo, 1);
    a->flipX = true;
    EXPECT_EQ(DrawnSpan(), std::make_pair(lo, hi)) << "flipX undoes the negative scale";

    auto* listener = slot->AddComponent<Listener>();
    ASSERT_TRUE(a->Play("attack"));
    // Sixty steps make one second, which must be enough for the attack to finish.
    for (int i = 0; i < 60; ++i) Frame(1.f / 60);
    EXPECT_EQ(listener->completes, 1);
    EXPECT_FALSE(a->animation().isPlaying());
}

}  // namespace
}  // namespace Engine
