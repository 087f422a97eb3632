/*
 * Fills polygons row by row. Fan rejects input it cannot draw, clamps the clip to the surface,
 * then gives Convex either the whole outline or one triangle at a time. Convex works out the
 * shape's horizontal extent on each row and Span writes the pixels. Span has no bounds checks of
 * its own and relies on the clamped clip.
 */
#include "platform/render/SoftFill.h"

#include "platform/render/PixelBlend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {
namespace {

std::uint32_t Argb(Color c) {
    const Rgba8 p = c.ToRgba8();
    return static_cast<std::uint32_t>(p.a) << 24 | static_cast<std::uint32_t>(p.r) << 16 |
           static_cast<std::uint32_t>(p.g) << 8 | p.b;
}

// Span writes 32-bit words straight into the pixel memory, so other formats and surfaces that need
// locking are refused and Fan draws nothing on them.
bool Usable(SDL_Surface* t) { return t && t->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(t); }

SoftFill::Clip Bounded(SDL_Surface* t, SoftFill::Clip c) {
    return {std::max(c.x0, 0), std::max(c.y0, 0), std::min(c.x1, t->w), std::min(c.y1, t->h)};
}

// Pixels [x0, x1) of row y.
void Span(SDL_Surface* t, int y, int x0, int x1, std::uint32_t argb) {
    if (x0 >= x1) return;
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(t->pixels) +
                                                 static_cast<size_t>(y) * static_cast<size_t>(t->pitch));
    if ((argb >> 24) == 255) {
        std::fill(row + x0, row + x1, argb);
    } else {
        for (int x = x0; x < x1; ++x) row[x] = PixelBlend::Blend(argb, row[x]);
    }
}

// First pixel whose centre is at or right of v.
int FirstCentreFrom(float v) { return static_cast<int>(std::ceil(v - 0.5f)); }

// A convex polygon: on each row the centres between its left and right edges.
void Convex(SDL_Surface* t, std::span<const PointF> p, std::uint32_t argb, SoftFill::Clip c) {
    float minY = p[0].y, maxY = p[0].y;
    for (const PointF& q : p) {
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    // Both ends round the same way, which makes the range half-open: minY 2.5 gives row 2 and maxY
    // 5.5 gives row 5, so rows 2 to 4 are filled. Shapes that share an edge therefore do not both
    // paint it.
    const int y0 = std::max(c.y0, FirstCentreFrom(minY)), y1 = std::min(c.y1, FirstCentreFrom(maxY));
    for (int y = y0; y < y1; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        float left = 1e30f, right = -1e30f;
        for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
            const PointF a = p[j], b = p[i];
            // Horizontal edges are skipped here too, so the division below never has a zero
            // divisor.
            if ((a.y <= yc) == (b.y <= yc)) continue;  // the edge does not cross this row's centre
            const float x = a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
        if (left > right) continue;
        Span(t, y, std::max(c.x0, FirstCentreFrom(left)), std::min(c.x1, FirstCentreFrom(right)), argb);
    }
}

// Compares the turn direction at successive corners. Collinear or repeated points give a zero
// cross product and are passed over; the first turn against the established direction ends the
// test.
bool IsConvex(std::span<const PointF> p) {
    int sign = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const PointF a = p[i], b = p[(i + 1) % p.size()], d = p[(i + 2) % p.size()];
        const float cross = (b.x - a.x) * (d.y - b.y) - (b.y - a.y) * (d.x - b.x);
        if (cross == 0.f) continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}

}  // namespace

void SoftFill::Fan(SDL_Surface* target, std::span<const PointF> points, Color color, Clip clip) {
    if (!Usable(target) || points.size() < 3 || color.a <= 0.f) return;
    const std::uint32_t argb = Argb(color);
    // A small positive alpha can still become 0 in eight bits, which leaves nothing to blend.
    if ((argb >> 24) == 0) return;
    clip = Bounded(target, clip);
    if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1) return;
    if (IsConvex(points)) {
        Convex(target, points, argb, clip);
        return;
    }
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        const PointF triangle[] = {points[0], points[i], points[i + 1]};
        Convex(target, triangle, argb, clip);
    }
}

void SoftFill::Rectangle(SDL_Surface* target, const RectF& rect, Color color, Clip clip) {
    const PointF corners[] = {
        {rect.x, rect.y}, {rect.Right(), rect.y}, {rect.Right(), rect.Bottom()}, {rect.x, rect.Bottom()}};
    Fan(target, corners, color, clip);
}

}  // namespace Engine
