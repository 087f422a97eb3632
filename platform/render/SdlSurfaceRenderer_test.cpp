/*
 * Checks the off-screen backend end to end by drawing into a real surface and comparing the pixels
 * read back with expected colours. The fixture starts a frame on a fresh renderer for each of its
 * tests, so most tests draw at once and then sample. The steady-sprite test runs whole frames of
 * its own, because a repeated size is what switches the drawing path. Colours go through a
 * tolerant comparison, since blending and rounding may shift a channel slightly. The last test
 * needs no surface, only the size rounding.
 */
#include "platform/render/SdlSurfaceRenderer.h"

#include "platform/core/Log.h"
#include "tests/support/TempFolder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <limits>

namespace Engine {
namespace {

// Red 32, green 48, blue 64: dark, opaque and with unequal channels, so white ink, grey sprites
// and untouched pixels can be told apart.
const Color kBackground = Color::FromHex("#203040");

// Compares channel by channel, alpha included. A difference equal to the tolerance still passes:
// with the default 2, a channel of 32 matches 34 but not 35.
testing::AssertionResult Near(Rgba8 actual, Rgba8 expected, int tolerance = 2) {
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a)) {
        return testing::AssertionFailure() << "got " << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
                                           << "," << int(actual.a) << " want " << int(expected.r) << ","
                                           << int(expected.g) << "," << int(expected.b) << "," << int(expected.a);
    }
    return testing::AssertionSuccess();
}

Rgba8 Hex(const char* text) { return Color::FromHex(text).ToRgba8(); }

// A 540 x 960 off-screen frame cleared to the background colour.
class SurfaceTest : public testing::Test {
protected:
    void SetUp() override {
        RenderConfig config;
        renderer_ = SdlSurfaceRenderer::Create(config);
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to use a
        // null renderer_.
        ASSERT_NE(renderer_, nullptr);
        renderer_->BeginFrame(kBackground);
    }
    // Asks for the whole frame to look at one pixel; tests that sample many points take one
    // PixelBuffer and reuse it.
    Rgba8 Pixel(int x, int y) { return renderer_->ReadPixels().At(x, y); }

    std::unique_ptr<SdlSurfaceRenderer> renderer_;
};

TEST_F(SurfaceTest, ScreenshotShowsShapesSpriteAndText) {
    IRenderer& r = *renderer_;
    r.FillRect({20, 20, 100, 60}, Color::FromHex("#81170F"));
    r.DrawRectOutline({20, 120, 100, 60}, Color::White(), 4);
    r.FillCircle({300, 100}, 50, Color::FromHex("#4CAF50"));
    const PointF triangle[] = {{100, 300}, {200, 300}, {150, 400}};
    r.FillPolygon(triangle, Color::FromHex("#F2C230"));
    r.DrawSprite("coin", {300, 300, 128, 128}, Color::White());
    SizeF text = r.DrawText("Wicker 1000", "Grobold SDF", 40, Color::White(), {20, 500});
    r.EndFrame();

    PixelBuffer frame = r.ReadPixels();
    ASSERT_EQ(frame.width, 540);
    ASSERT_EQ(frame.height, 960);
    EXPECT_TRUE(Near(frame.At(70, 50), Hex("#81170F")));
    // x = 21 falls on the 4 px left edge that starts at x = 20, while (70, 150) on the next line
    // is the middle of the box and must stay unfilled.
    EXPECT_TRUE(Near(frame.At(21, 150), Hex("#FFFFFF")));
    EXPECT_TRUE(Near(frame.At(70, 150), kBackground.ToRgba8()));
    EXPECT_TRUE(Near(frame.At(300, 100), Hex("#4CAF50")));
    // 45 px right and 45 px down from the centre is about 64 px away: outside the radius of 50 but
    // inside the bounding square, so a filled square would fail here.
    EXPECT_TRUE(Near(frame.At(345, 145), kBackground.ToRgba8()));
    EXPECT_TRUE(Near(frame.At(150, 330), Hex("#F2C230")));
    // At y = 390 the triangle has narrowed to about 10 px around x = 150, so x = 190 is outside it
    // though still within its bounding box.
    EXPECT_TRUE(Near(frame.At(190, 390), kBackground.ToRgba8()));
    EXPECT_TRUE(Near(frame.At(320, 364), Hex("#F5C542")));  // coin face, left of its glyph
    EXPECT_TRUE(Near(frame.At(302, 302), kBackground.ToRgba8()));

    EXPECT_GT(text.w, 150.f);
    EXPECT_GT(text.h, 40.f);
    int inked = 0;
    // Counts bright pixels inside the returned text box; the background's red is only 32, so
    // anything over 200 is ink. The sample 5 px past the box then checks that the ink does not run
    // beyond the returned width.
    for (int y = 500; y < 500 + static_cast<int>(text.h); ++y) {
        for (int x = 20; x < 20 + static_cast<int>(text.w); ++x) inked += frame.At(x, y).r > 200 ? 1 : 0;
    }
    EXPECT_GT(inked, 300);
    EXPECT_TRUE(Near(frame.At(20 + static_cast<int>(text.w) + 5, 520), kBackground.ToRgba8()));

    Testing::TempFolder folder("screenshot");
    const std::filesystem::path png = folder / "shot.png";
    ASSERT_TRUE(r.SavePNG(png.string()));
    EXPECT_GT(std::filesystem::file_size(png), 0u);
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 540);
    EXPECT_EQ(loaded->h, 960);
    // RGBA32 means the bytes lie in memory as R, G, B, A on any byte order, which the indexing
    // p[0] to p[3] below depends on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    // Rows are pitch bytes apart, which may be more than width * 4. This is row 50, column 70, the
    // same red pixel sampled from the frame above.
    const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + 50 * rgba->pitch + 70 * 4;
    EXPECT_TRUE(Near({p[0], p[1], p[2], p[3]}, Hex("#81170F")));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
}

TEST_F(SurfaceTest, FillsMirrorAndGrayscaleShapeWhatIsDrawn) {
    IRenderer& r = *renderer_;
    SpriteOptions radial;
    radial.fillMethod = FillMethod::Radial360;
    radial.fillOrigin = static_cast<int>(Origin360::Bottom);
    // A quarter turn clockwise from the bottom covers the lower left: (20, 180) is painted, while
    // (180, 180) and (20, 20) keep the background.
    radial.fillAmount = 0.25f;
    r.DrawSprite("", {0, 0, 200, 200}, Color::White(), radial);

    SpriteOptions mirrored;
    mirrored.fillMethod = FillMethod::Horizontal;
    mirrored.fillOrigin = static_cast<int>(OriginHorizontal::Left);
    mirrored.fillAmount = 0.5f;
    // Unmirrored, a half fill from the left would cover x 0 to 100. Mirroring moves it to 100 to
    // 200, so (180, 350) is blue and (20, 350) is not.
    mirrored.mirrorX = true;
    r.DrawSprite("white", {0, 300, 200, 100}, Color::FromHex("#3FA9F5"), mirrored);

    SpriteOptions gray;
    gray.grayscaleAmount = 1.f;
    r.DrawSprite("button_red", {300, 0, 200, 100}, Color::White(), gray);
    r.DrawSprite("button_red", {300, 150, 200, 100}, Color::White());
    r.DrawSprite("white", {300, 300, 100, 100}, Color::FromHex("#00FF0080"));

    EXPECT_TRUE(Near(Pixel(20, 180), Hex("#FFFFFF")));
    EXPECT_TRUE(Near(Pixel(180, 180), kBackground.ToRgba8()));
    EXPECT_TRUE(Near(Pixel(20, 20), kBackground.ToRgba8()));
    EXPECT_TRUE(Near(Pixel(180, 350), Hex("#3FA9F5")));
    EXPECT_TRUE(Near(Pixel(20, 350), kBackground.ToRgba8()));

    Rgba8 grayed = Pixel(400, 50);
    // The expected colour is built from the pixel's own red, so this only demands equal channels
    // and full alpha, whatever the grey level. The next check rules out that nothing was drawn.
    EXPECT_TRUE(Near(grayed, {grayed.r, grayed.r, grayed.r, 255}, 1));
    EXPECT_FALSE(Near(grayed, kBackground.ToRgba8(), 8));
    EXPECT_TRUE(Near(Pixel(400, 200), Hex("#D9473F")));
    // Alpha 0x80 is about 0.502, so green is 48 * 0.498 + 255 * 0.502, about 152 or 0x98; red and
    // blue drop to half of 32 and 64.
    EXPECT_TRUE(Near(Pixel(350, 350), {0x10, 0x98, 0x20, 0xFF}, 3));  // half green over the background
}

TEST_F(SurfaceTest, UnknownSpriteDrawsMagentaPlaceholderAndWarnsOnce) {
    LogCapture log;
    renderer_->DrawSprite("no_such_sprite", {100, 100, 100, 100}, Color::White());
    renderer_->DrawSprite("no_such_sprite", {300, 100, 60, 60}, Color::White());
    EXPECT_TRUE(Near(Pixel(105, 190), Hex("#FF00FF")));
    EXPECT_TRUE(Near(Pixel(100, 100), Hex("#000000")));  // its outline
    // Two draws at different sizes may log only once, so the warning goes by name and not by size.
    EXPECT_EQ(log.CountContaining("no_such_sprite"), 1);
}

TEST_F(SurfaceTest, ClipsNestAndPopBack) {
    LogCapture log;
    IRenderer& r = *renderer_;
    const RectF all{0, 0, 540, 960};
    r.PushClip({100, 100, 100, 100});
    // Nested clips intersect: 100 to 200 with 150 to 250 leaves 150 to 200 on both axes. (120,
    // 120) lies only in the outer clip and (225, 225) only in the inner one, so both must stay
    // background.
    r.PushClip({150, 150, 100, 100});
    r.FillRect(all, Color::FromHex("#FF0000"));
    r.PopClip();
    r.FillRect({0, 0, 50, 50}, Color::FromHex("#0000FF"));  // outside the outer clip
    // Has no overlap with the outer clip. An empty result must block drawing rather than lift the
    // clip, or the green fill would show at (175, 175) or (400, 600).
    r.PushClip({1000, 1000, 10, 10});
    r.FillRect(all, Color::FromHex("#00FF00"));  // empty clip draws nothing
    r.PopClip();
    r.PopClip();
    r.FillRect({0, 0, 50, 50}, Color::FromHex("#0000FF"));
    // The fourth pop for three pushes: it must log one warning and do no harm.
    r.PopClip();

    EXPECT_TRUE(Near(Pixel(175, 175), Hex("#FF0000")));
    EXPECT_TRUE(Near(Pixel(120, 120), kBackground.ToRgba8()));
    EXPECT_TRUE(Near(Pixel(225, 225), kBackground.ToRgba8()));
    EXPECT_TRUE(Near(Pixel(25, 25), Hex("#0000FF")));
    EXPECT_TRUE(Near(Pixel(400, 600), kBackground.ToRgba8()));
    EXPECT_EQ(log.Count(LogLevel::Warning, "PopClip without PushClip"), 1);
}

TEST_F(SurfaceTest, TextMeasuresLikeItDrawsAndUnknownFontsFallBack) {
    LogCapture log;
    IRenderer& r = *renderer_;
    FontMetrics m = r.GetFontMetrics("Grobold SDF", 32);
    EXPECT_GT(m.ascent, 20.f);
    EXPECT_GT(m.lineHeight, m.ascent);
    SizeF measured = r.MeasureText("Place for healing\n+10", "Grobold SDF", 32);
    // The line break counts as a second full line, so the height is exactly two line heights.
    EXPECT_FLOAT_EQ(measured.h, 2 * m.lineHeight);
    SizeF drawn = r.DrawText("Place for healing\n+10", "Grobold SDF", 32, Color::White(), {0, 0});
    SizeF again = r.DrawText("Place for healing\n+10", "Grobold SDF", 32, Color::White(), {0, 100});
    EXPECT_FLOAT_EQ(drawn.w, measured.w);
    EXPECT_FLOAT_EQ(again.h, measured.h);

    SizeF fallback = r.MeasureText("Coins", "Missing SDF", 24);
    // An unknown font must measure just like "default". It is used twice here with different
    // texts, yet may be logged only once.
    EXPECT_FLOAT_EQ(fallback.w, r.MeasureText("Coins", "default", 24).w);
    r.MeasureText("Gems", "Missing SDF", 24);
    EXPECT_EQ(log.CountContaining("Missing SDF"), 1);
    EXPECT_FLOAT_EQ(r.MeasureText("", "default", 24).w, 0.f);
}

TEST_F(SurfaceTest, NonFiniteOrHugeGeometryDrawsNothing) {
    IRenderer& r = *renderer_;
    // NaN makes every ordered comparison false, and converting NaN, infinity or 1e30 to an int is
    // undefined in C++, so such values have to be caught before they become pixel coordinates.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    r.FillRect({nan, 0, 100, 100}, Color::White());
    r.FillRect({0, 0, inf, 100}, Color::White());
    r.FillEllipse({0, 0, 1e30f, 1e30f}, Color::White());
    r.DrawSprite("coin", {0, 0, 100, nan}, Color::White());
    const PointF bad[] = {{0, 0}, {100, 0}, {nan, 100}};
    r.FillPolygon(bad, Color::White());
    r.DrawText("Coins", "default", nan, Color::White(), {nan, 0});
    // A clip that makes no sense must act as an empty one: if it were ignored, the full-frame
    // white fill below would reach all three sample points.
    r.PushClip({nan, nan, nan, nan});
    r.FillRect({0, 0, 540, 960}, Color::White());
    r.PopClip();
    PixelBuffer frame = r.ReadPixels();
    for (PointF p : {PointF{1, 1}, PointF{50, 50}, PointF{270, 480}}) {
        EXPECT_TRUE(Near(frame.At(int(p.x), int(p.y)), kBackground.ToRgba8()));
    }
}

// A sprite drawn at one size in two frames running is first drawn as scaled
// geometry, then copied from an exact picture straight into the surface: both
// must show the same thing, tints, mirroring, grey and clips included.
TEST_F(SurfaceTest, SteadySpritesLookAsTheyDidWhenFirstDrawn) {
    struct Case {
        const char* name;
        RectF rect;
        Color tint;
        SpriteOptions options;
        bool clip;
    };
    SpriteOptions mirrored, gray, half;
    // The two grey strengths differ on purpose: 0.6 keeps part of the sprite's colour, 1 removes
    // it before the tint is applied.
    mirrored.mirrorX = true;
    gray.grayscaleAmount = 0.6f;
    half.grayscaleAmount = 1.f;
    // The first case sits at a fractional position, while direct drawing takes whole pixels, so
    // small edge differences are expected. The coin's tint has alpha 0xC0, about 0.75, which
    // brings blending into the comparison.
    const Case cases[] = {
        {"arrow_right", {100.3f, 200.6f, 160, 120}, Color::White(), {}, false},
        {"arrow_right", {100, 200, 160, 120}, Color::White(), mirrored, false},
        {"coin", {90, 180, 200, 200}, Color::FromHex("#80FF40C0"), {}, false},
        {"shield", {120, 220, 150, 170}, Color::White(), gray, false},
        {"star", {120, 220, 150, 150}, Color::FromHex("#FF8080"), half, false},
        {"window_header", {40, 200, 460, 96}, Color::White(), {}, true},
    };
    // Lies wholly inside the window_header rectangle, so all four sides of the clip cut through
    // the sprite.
    const RectF clip{150, 230, 120, 40};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelBuffer frames[2];
        // The first pass meets the size anew and the second sees it repeated. Each pass clears the
        // frame, so translucent sprites do not build up.
        for (PixelBuffer& frame : frames) {
            renderer_->BeginFrame(kBackground);
            if (c.clip) renderer_->PushClip(clip);
            renderer_->DrawSprite(c.name, c.rect, c.tint, c.options);
            renderer_->DrawText("over", "Grobold SDF", 30, Color::FromHex("#FFE16B"), {c.rect.x + 10, c.rect.y});
            if (c.clip) renderer_->PopClip();
            renderer_->EndFrame();
            frame = renderer_->ReadPixels();
        }
        long total = 0, count = 0;
        // Rows 150 to 449 enclose every case's rectangle. The sum of the three colour differences
        // is averaged over these 162,000 pixels and must stay below 2.
        for (int y = 150; y < 450; ++y)
            for (int x = 0; x < 540; ++x) {
                const Rgba8 a = frames[0].At(x, y), b = frames[1].At(x, y);
                const int d = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
                total += d;
                ++count;
                // Tests the pixel's centre, hence the 0.5, so that no pixel falls exactly on a
                // clip edge.
                if (c.clip && !clip.Contains({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f})) {
                    ASSERT_TRUE(Near(b, kBackground.ToRgba8()));
                }
            }
        // Edges resample differently and SDL rounds translucent blends a few
        // steps low; a wrong tint, mirror, grey or clip differs by far more.
        EXPECT_LT(static_cast<double>(total) / static_cast<double>(count), 2.0);
        // The average can hide a fault in a small sprite, so one point is compared closely too. It
        // is 30% across, off centre so that mirroring matters; for window_header that is (178,
        // 248), inside the clip.
        const Rgba8 a =
            frames[0].At(static_cast<int>(c.rect.x + c.rect.w * 0.3f), static_cast<int>(c.rect.y + c.rect.h / 2));
        const Rgba8 b =
            frames[1].At(static_cast<int>(c.rect.x + c.rect.w * 0.3f), static_cast<int>(c.rect.y + c.rect.h / 2));
        EXPECT_TRUE(Near(b, a, 4));
    }
}

TEST(SdlRenderer, PictureSizesAreRoundedForTheCache) {
    struct Case {
        float drawn;
        int picture;
    };
    // 65 goes up to 80 and 100 to 112, the next multiples of 16, while 64 is still exact. 0.2 and
    // -3 are raised to 1, since a picture needs at least one pixel, and 5000 stops at the 2048
    // cap.
    const Case cases[] = {{0.2f, 1}, {10.4f, 10}, {64.f, 64}, {65.f, 80}, {100.f, 112}, {5000.f, 2048}, {-3.f, 1}};
    for (const Case& c : cases) EXPECT_EQ(SdlRenderer::PictureSize(c.drawn), c.picture) << c.drawn;
}

}  // namespace
}  // namespace Engine
