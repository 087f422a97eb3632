/*
 * Compares SoftFill::Fan pixel by pixel with an independent model. A point-in-triangle test counts
 * how many of the fan's triangles hold each pixel centre, and the background is faded once for
 * each of them. The cases vary shape, alpha, clip and convexity, and each runs on a fresh surface
 * through the same loop.
 */
#include "platform/render/SoftFill.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Engine {
namespace {

constexpr int kSize = 48;
constexpr std::uint32_t kBackground = 0xFF203040u;

// Works for either winding: p is inside when the three edge cross products do not have mixed
// signs.
bool InTriangle(PointF p, PointF a, PointF b, PointF c) {
    auto side = [](PointF o, PointF u, PointF v) { return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x); };
    const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
    return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

// Fans over a small surface against the centre-inside rule, triangle by
// triangle: how many of the fan's triangles hold each pixel centre. Corners
// sit off the pixel centres so that no centre is on an edge.
TEST(SoftFill, FansCoverThePixelCentresInsideThem) {
    struct Case {
        const char* what;
        std::vector<PointF> fan;
        Color color;
        SoftFill::Clip clip;
        // Whether the fan should be filled as one shape, so that a centre is painted at most once.
        bool convex;
    };
    const Case cases[] = {
        {"triangle",
         {{3.3f, 2.2f}, {40.7f, 9.1f}, {12.2f, 44.6f}},
         Color::FromHex("#FF0000"),
         {0, 0, kSize, kSize},
         true},
        {"quad",
         {{10.2f, 5.3f}, {38.9f, 12.1f}, {30.4f, 40.8f}, {6.1f, 30.2f}},
         Color::FromHex("#00FF0080"),
         {0, 0, kSize, kSize},
         true},
        {"clipped",
         {{-20.3f, -10.1f}, {80.2f, -5.4f}, {60.1f, 70.3f}, {-15.2f, 60.7f}},
         Color::FromHex("#0000FF"),
         {10, 12, 30, 20},
         true},
        // An arrow: its fan from the tip overlaps itself, drawn per triangle.
        {"concave",
         {{24.3f, 2.1f}, {44.2f, 30.3f}, {24.1f, 18.2f}, {4.2f, 30.1f}},
         Color::FromHex("#FFFF0080"),
         {0, 0, kSize, kSize},
         false},
        {"sliver",
         {{5.2f, 20.1f}, {45.3f, 20.4f}, {25.1f, 20.7f}},
         Color::FromHex("#FFFFFF"),
         {0, 0, kSize, kSize},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, kBackground);
        SoftFill::Fan(s, c.fan, c.color, c.clip);
        const Rgba8 fill = c.color.ToRgba8();
        const double a = fill.a / 255.0;
        int covered = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const PointF centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                int times = 0;
                if (x >= c.clip.x0 && x < c.clip.x1 && y >= c.clip.y0 && y < c.clip.y1) {
                    for (size_t i = 1; i + 1 < c.fan.size(); ++i)
                        times += InTriangle(centre, c.fan[0], c.fan[i], c.fan[i + 1]) ? 1 : 0;
                }
                // A centre on the diagonal between two triangles of the fan would count twice,
                // although a convex fan is painted in a single pass.
                if (c.convex) times = std::min(times, 1);
                covered += times > 0;
                const std::uint32_t got =
                    reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch)[x];
                // Share of the background left after that many coats: alpha 128 applied twice
                // keeps (127/255)^2, about 0.248, and zero coats keep all of it.
                const double keep = std::pow(1 - a, times);
                // Ordered blue, green, red so that index k matches a shift of 8 * k in the ARGB
                // word. Alpha is not compared.
                const double wants[] = {fill.b * (1 - keep) + (kBackground & 0xFF) * keep,
                                        fill.g * (1 - keep) + ((kBackground >> 8) & 0xFF) * keep,
                                        fill.r * (1 - keep) + ((kBackground >> 16) & 0xFF) * keep};
                for (int k = 0; k < 3; ++k) {
                    // The tolerance leaves room for eight-bit rounding, which can add up where a
                    // pixel is blended twice.
                    ASSERT_NEAR(static_cast<double>((got >> (8 * k)) & 0xFF), wants[k], 1.5)
                        << "pixel " << x << "," << y << " covered " << times << " times";
                }
            }
        // The sliver is only 0.6 pixels high and may hold few centres. For the other cases the
        // minimum stops the test from passing with almost nothing drawn.
        if (std::string(c.what) != "sliver") {
            EXPECT_GT(covered, 50);
        }
        SDL_FreeSurface(s);
    }
}

}  // namespace
}  // namespace Engine
