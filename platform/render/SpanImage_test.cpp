/*
 * Draws a one-row picture with alphas from 0 to 255 and compares each target pixel with
 * source-over blending computed in doubles. The target has a spare column on either side of the
 * picture, so drawing outside the picture or the clip shows up as a changed background pixel.
 */
#include "platform/render/SpanImage.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

namespace Engine {
namespace {

std::uint32_t Argb(int a, int r, int g, int b) {
    return static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(r) << 16 |
           static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b);
}

// Returns a reference so that it can both set up and read back pixels. The pitch is in bytes,
// hence the step by y before the cast to 32-bit words.
std::uint32_t& At(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch)[x];
}

// One row of source pixels of every kind of alpha drawn over two
// backgrounds, tinted and not, against the blend formula in floating point.
TEST(SpanImage, BlendsLikeSourceOverAndKeepsToTheClip) {
    const std::uint32_t row[] = {Argb(0, 250, 10, 10), Argb(255, 200, 100, 50), Argb(128, 255, 0, 90),
                                 Argb(1, 90, 90, 90),  Argb(254, 0, 255, 0),    Argb(255, 10, 20, 30)};
    constexpr int n = 6;
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, n, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int x = 0; x < n; ++x) At(src, x, 0) = row[x];
    const SpanImage image(src);
    // The image keeps its own copy of the pixels, so the source can be freed before drawing.
    SDL_FreeSurface(src);
    ASSERT_EQ(image.width(), n);

    struct Case {
        std::uint32_t background;
        Color tint;
    };
    const Case cases[] = {{Argb(255, 32, 48, 64), Color::White()},
                          {Argb(0, 0, 0, 0), Color::White()},
                          {Argb(255, 200, 200, 200), Color::FromHex("#80FF40C0")},
                          {Argb(100, 10, 250, 30), Color::FromHex("#FFFFFF80")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.background);
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, n + 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int x = 0; x < n + 2; ++x) At(target, x, 0) = c.background;
        // Source pixel i lands in column i + 1, and the clip [0, 6) keeps columns 1 to 5, so the
        // sixth source pixel is cut off.
        image.Draw(target, 1, 0, 0, 0, n, 1, c.tint);  // the clip ends before the last source pixel
        const Rgba8 t = c.tint.ToRgba8();
        auto channel = [](std::uint32_t p, int shift) { return static_cast<double>((p >> shift) & 0xFF); };
        for (int x = 0; x < n + 2; ++x) {
            SCOPED_TRACE(x);
            const std::uint32_t got = At(target, x, 0);
            if (x == 0 || x >= n) {
                EXPECT_EQ(got, c.background);  // outside the image or the clip
                continue;
            }
            const std::uint32_t s = row[x - 1];
            // Source and tint alpha multiply: 128 under a tint alpha of 128 gives about 0.252.
            const double a = channel(s, 24) * t.a / 255.0 / 255.0;
            const double tints[] = {t.b / 255.0, t.g / 255.0, t.r / 255.0};
            for (int k = 0; k < 3; ++k) {
                const double want = channel(s, 8 * k) * tints[k] * a + channel(c.background, 8 * k) * (1 - a);
                // Integer blending may be one step away from the exact value; the extra hundredth
                // absorbs floating-point error.
                EXPECT_NEAR(channel(got, 8 * k), want, 1.01) << "channel " << k;
            }
            // Alpha blends like a colour channel whose source value is 255: a = 0.5 over a
            // background alpha of 100 gives 177.5.
            EXPECT_NEAR(channel(got, 24), a * 255 + channel(c.background, 24) * (1 - a), 1.01);
        }
        SDL_FreeSurface(target);
    }
}

}  // namespace
}  // namespace Engine
