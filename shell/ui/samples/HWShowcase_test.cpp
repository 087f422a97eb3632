/*
 * Checks the sample window on a live runtime with a 540 by 960 screen. The fixture registers the
 * templates, instantiates the root, opens the window through its host and steps three frames
 * before each test. The tests then compare rendered pixels, read back texts and fill, and click
 * the close button with fed pointer events.
 */
#include "shell/ui/samples/HWShowcase.h"

#include "platform/core/Input.h"
#include "platform/core/Runtime.h"
#include "platform/render/SdlSurfaceRenderer.h"
#include "platform/ui/UISystem.h"
#include "shell/ui/UIHandler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

class ShowcaseTest : public ::testing::Test {
protected:
    // Input and UISystem are set through static calls, so each test puts them in a known state
    // first. The templates must be registered before "UIRoot" is instantiated by name.
    ShowcaseTest() {
        Engine::Input::Reset();
        Engine::UISystem::SetScreenSize(540, 960);
        Engine::UISystem::SetPointerYUp(false);
        RegisterWindowTemplates(rt);
        host = rt.Instantiate("UIRoot")->GetComponent<UIHandler>();
        // The types must match what Init casts to: a bare "Forge" literal would be stored as a
        // const char* and the title would fall back to "Showcase".
        auto args =
            std::make_shared<ObjectArray>(ObjectArray{std::any(std::string("Forge")), std::any(0.6f), std::any(90)});
        window = host->CreateWindow<HWShowcase>(args)->GetComponent<HWShowcase>();
        for (int i = 0; i < 3; ++i) rt.Step(1.f / 60);
        Engine::RenderConfig cfg;
        cfg.width = 540;
        cfg.height = 960;
        surface = Engine::SdlSurfaceRenderer::Create(cfg);
    }
    // Draws without stepping the runtime, so time does not advance between two calls.
    Engine::PixelBuffer Draw() {
        surface->BeginFrame(Engine::Color::Black());
        Engine::UISystem::DrawAll(*surface);
        surface->EndFrame();
        return surface->ReadPixels();
    }

    Engine::Runtime rt;
    UIHandler* host = nullptr;
    HWShowcase* window = nullptr;
    std::unique_ptr<Engine::SdlSurfaceRenderer> surface;
};

TEST_F(ShowcaseTest, DisabledButtonLooksDifferentFromNormal) {
    ASSERT_TRUE(surface);
    HButton* up = window->_upgrade.Get();
    ASSERT_FALSE(up->_button->interactable());
    const Engine::PixelBuffer disabled = Draw();
    if (const char* path = std::getenv("WICKER_SHOWCASE_PNG")) surface->SavePNG(path);
    up->ChangeState(ButtonState::NORMAL);
    const Engine::PixelBuffer normal = Draw();
    const Engine::RectF r = up->GetComponent<Engine::RectTransform>()->WindowRect();
    ASSERT_GT(r.w, 100.f);
    int changed = 0, total = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x, ++total) {
            const auto a = disabled.At(x, y), b = normal.At(x, y);
            // Sums the differences of the three channels: 12 + 10 + 9 = 31 counts as changed, 10 +
            // 10 + 10 does not.
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30) ++changed;
        }
    EXPECT_GT(changed, total / 2);
    // Outside the button nothing changed (the timer stands still between the draws).
    EXPECT_EQ(disabled.At(30, 30).r, normal.At(30, 30).r);
}

TEST_F(ShowcaseTest, ShowsItsArgumentsAsTextAndFill) {
    EXPECT_EQ(*window->_title->PlainText(), "Forge");
    // The sprite tag is left out of the plain text, but the space after it remains.
    EXPECT_EQ(*window->_price->PlainText(), " 1.5K");
    EXPECT_FLOAT_EQ(window->_fill->fillAmount(), 0.6f);
    EXPECT_EQ(window->_timer->text(), "00:01:29");  // three frames into 90 s
    EXPECT_EQ(host->StackWidget().Count(), 1);
    for (int i = 0; i < 60; ++i) rt.Step(1.f / 60);
    // 63 frames are 1.05 s, which leaves 88.95 s, and the display drops the fraction.
    EXPECT_EQ(window->_timer->text(), "00:01:28");
    EXPECT_TRUE(window->_title->GetComponent<Engine::RectTransform>()->ScreenRect().has_value());
}

TEST_F(ShowcaseTest, TheCloseButtonClosesAndTheWindowGoesAfterItsAnimation) {
    // The raw window pointer cannot tell when its object is destroyed, so this reference is what
    // the loop below asks.
    Engine::Ref<Engine::GameObject> go = &window->gameObject();
    Engine::UISystem::LayoutAll();
    const Engine::RectF r = window->_close->GetComponent<Engine::RectTransform>()->WindowRect();
    const Engine::Vector2 c{r.x + r.w / 2, r.y + r.h / 2};
    // Press and release are both fed before one step, which must handle them as a click. The
    // window leaves the stack in that step, while its object may live for up to 20 more frames.
    Engine::Input::FeedPointerDown(c);
    Engine::Input::FeedPointerUp(c);
    rt.Step(1.f / 60);
    EXPECT_TRUE(window->IsClosing());
    EXPECT_EQ(host->StackWidget().Count(), 0);
    for (int i = 0; i < 20 && go.IsValid(); ++i) rt.Step(1.f / 60);
    EXPECT_FALSE(go.IsValid());
}

}  // namespace
