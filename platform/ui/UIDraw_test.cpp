/*
 * Draws small UI scenes with the software renderer and checks single pixels and the draw count.
 * Pixel repaints the whole scene on black at each call, layout included, so a test can change an
 * object and read the effect at once. In the 540 by 960 window one canvas unit covers half a
 * pixel, and the centre is (270, 480).
 */
#include "platform/render/NullRenderer.h"
#include "platform/render/SdlSurfaceRenderer.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UISystem.h"
#include "tests/support/UiTestScene.h"

#include <memory>

using namespace Engine;

namespace {

class UIDrawTest : public UiTestScene {
protected:
    UIDrawTest() {
        RenderConfig cfg;
        cfg.width = 540;
        cfg.height = 960;
        surface = SdlSurfaceRenderer::Create(cfg);
    }
    // Needs a surface, hence the assertion that opens the tests. Every call is a fresh frame, so
    // nothing remains of earlier states.
    Rgba8 Pixel(int x, int y) {
        surface->BeginFrame(Color::Black());
        UISystem::DrawAll(*surface);
        surface->EndFrame();
        return surface->ReadPixels().At(x, y);
    }
    std::unique_ptr<SdlSurfaceRenderer> surface;
};

TEST_F(UIDrawTest, ImagesDrawInTheirRectsAndLaterSiblingsOnTop) {
    ASSERT_TRUE(surface);
    auto* back = ImageBox("back", {0, 0}, {400, 400});
    back->SetColor(Color::FromRgba8(255, 0, 0));
    auto* front = ImageBox("front", {0, 0}, {100, 100});
    front->SetColor(Color::FromRgba8(0, 0, 255));
    const Rgba8 centre = Pixel(270, 480);
    EXPECT_EQ(centre.b, 255);
    EXPECT_EQ(centre.r, 0);
    // The back box covers columns 170 to 370 and the front one 245 to 295, so column 190 shows
    // only the back.
    const Rgba8 ring = Pixel(270 - 80, 480);
    EXPECT_EQ(ring.r, 255);
    const Rgba8 outside = Pixel(10, 10);
    EXPECT_EQ(outside.r, 0);
    EXPECT_EQ(UISystem::LastDrawCount(), 2);
}

TEST_F(UIDrawTest, GroupAlphaFillAndMaskChangeWhatShows) {
    ASSERT_TRUE(surface);
    auto* fill = ImageBox("fill", {0, 0}, {400, 100});
    fill->SetColor(Color::White());
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->SetFillAmount(0.25f);
    // A quarter of the 200 pixel width fills columns 170 to 220: 180 is inside, while 320 is in
    // the box but not filled.
    EXPECT_GT(Pixel(270 - 90, 480).r, 200);  // left quarter shows
    EXPECT_EQ(Pixel(270 + 50, 480).r, 0);
    fill->gameObject().AddComponent<CanvasGroup>()->alpha = 0;
    EXPECT_EQ(Pixel(270 - 90, 480).r, 0);
    // A group alpha of 0 skips the object before its graphics are drawn, so they are not counted
    // either.
    EXPECT_EQ(UISystem::LastDrawCount(), 0);

    auto* mask = ImageBox("mask", {0, 400}, {100, 100});
    // The mask clips by its rectangle, so its own image may be fully transparent.
    mask->SetColor(Color::Clear());
    mask->gameObject().AddComponent<RectMask2D>();
    auto* big = ImageBox("big", {0, 0}, {600, 600}, &mask->transform());
    big->SetColor(Color::FromRgba8(0, 255, 0));
    // 400 units up is 200 pixels above the centre, row 280. The mask spans columns 245 to 295;
    // column 330 lies inside the big box but outside the mask.
    EXPECT_EQ(Pixel(270, 280).g, 255);
    EXPECT_EQ(Pixel(270 + 60, 280).g, 0);  // clipped to the mask
}

TEST_F(UIDrawTest, GrayscaleMaterialGreysTheSprite) {
    ASSERT_TRUE(surface);
    auto* img = ImageBox("coin", {0, 0}, {200, 200});
    img->SetSprite("button_green");
    const Rgba8 colour = Pixel(270, 480);
    img->material()->SetFloat("_GrayscaleAmount", 1);
    const Rgba8 grey = Pixel(270, 480);
    // Makes sure the sampled pixel had colour to lose; otherwise the grey check would prove
    // nothing.
    EXPECT_NE(colour.r, colour.g);
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
}

TEST_F(UIDrawTest, TextAndInlineSpritesDrawWithBothBackends) {
    ASSERT_TRUE(surface);
    auto* t = Box("price", {0, 0}, {600, 120})->AddComponent<TextLabel>();
    t->SetText("<sprite=0> <#FFFFFF>1.5K</color>");
    t->SetFontSize(80);
    const Rgba8 none = Pixel(5, 5);
    (void)none;
    // The comma operator draws a frame first and then reads the whole picture from the surface.
    PixelBuffer frame = (Pixel(0, 0), surface->ReadPixels());
    int lit = 0;
    // The area scanned is the label's own box: 600 by 120 units is 300 by 60 pixels around the
    // centre.
    for (int y = 450; y < 510; ++y)
        for (int x = 120; x < 420; ++x) lit += frame.At(x, y).r > 128 ? 1 : 0;
    EXPECT_GT(lit, 100);
    NullRenderer null;
    UISystem::DrawAll(null);
    // The count is of graphics, not renderer calls, so a label with a sprite and text is 1.
    EXPECT_EQ(UISystem::LastDrawCount(), 1);
}

}  // namespace
