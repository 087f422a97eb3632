#pragma once

#include <algorithm>

namespace Engine {

struct PointF {
    float x = 0.f;
    float y = 0.f;
};

struct SizeF {
    float w = 0.f;
    float h = 0.f;
};

// Axis-aligned rectangle in window pixels: x grows right, y grows down, (x, y)
// is the top-left corner. A rectangle whose w or h is not above 0 (or is NaN)
// is empty.
struct RectF {
    float x = 0.f;
    float y = 0.f;
    float w = 0.f;
    float h = 0.f;

    float Right() const { return x + w; }
    float Bottom() const { return y + h; }
    bool Empty() const { return !(w > 0.f && h > 0.f); }
    bool Contains(PointF p) const { return p.x >= x && p.x < Right() && p.y >= y && p.y < Bottom(); }

    // The common part of both; empty (w = h = 0) when they do not overlap.
    RectF Intersect(const RectF& o) const {
        float l = std::max(x, o.x), t = std::max(y, o.y);
        float r = std::min(Right(), o.Right()), b = std::min(Bottom(), o.Bottom());
        if (r <= l || b <= t) return {l, t, 0.f, 0.f};
        return {l, t, r - l, b - t};
    }
};

}  // namespace Engine
