/*
 * Small value types for points, cells, boxes and rectangles, with the float helpers that go with
 * them. Most operations are constexpr and return new values. Boxes and rectangles include their
 * lower edge and exclude their upper one, so neighbours never both claim a point on a shared edge.
 */
#pragma once

#include <cmath>
#include <compare>

namespace Engine {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float ax, float ay) : x(ax), y(ay) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    // Compares exactly; computed values that may differ by rounding need Mathf::Approximately on
    // each part.
    constexpr bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float ax, float ay, float az = 0) : x(ax), y(ay), z(az) {}
    // Converts implicitly both ways: a Vector2 gains z = 0, and going back drops z, so a round
    // trip through Vector2 loses it.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr operator Vector2() const { return {x, y}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr bool operator==(const Vector3&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 One() { return {1, 1, 1}; }
};

// Whole-number cell coordinates (tile maps).
struct Vector3Int {
    int x = 0, y = 0, z = 0;
    constexpr bool operator==(const Vector3Int&) const = default;
    // Orders by x, then y, then z, so (1, 9, 0) comes before (2, 0, 0). This lets cells serve as
    // keys in ordered containers.
    constexpr auto operator<=>(const Vector3Int&) const = default;
};

// A box of cells: min inclusive, max exclusive (size = max - min).
struct BoundsInt {
    Vector3Int min, max;
    constexpr Vector3Int size() const { return {max.x - min.x, max.y - min.y, max.z - min.z}; }
    // Each axis needs max above min: a flat layer at z = 0 runs from min.z = 0 to max.z = 1, and
    // with both at 0 the box holds no cell.
    constexpr bool Contains(Vector3Int p) const {
        return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y && p.z >= min.z && p.z < max.z;
    }
    constexpr bool operator==(const BoundsInt&) const = default;
};

struct PointF {
    float x = 0.f;
    float y = 0.f;
};

struct SizeF {
    float w = 0.f;
    float h = 0.f;
};

// Axis-aligned rectangle. In window pixels (x right, y down, (x, y) the
// top-left corner) for screen rects; in world units for world bounds. A
// rectangle with w or h <= 0 is empty.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;

    constexpr float Right() const { return x + w; }
    constexpr float Bottom() const { return y + h; }
    constexpr bool Empty() const { return w <= 0.f || h <= 0.f; }
    constexpr bool Contains(PointF p) const { return p.x >= x && p.x < Right() && p.y >= y && p.y < Bottom(); }
    constexpr bool operator==(const Rect&) const = default;

    // The common part of both; empty (w = h = 0) when they do not overlap.
    constexpr Rect Intersect(const Rect& o) const {
        // Takes the larger of the near edges and the smaller of the far ones. {0, 0, 10, 10} and
        // {6, 4, 10, 10} give l = 6, t = 4, r = 10, b = 10, so {6, 4, 4, 6}.
        float l = x > o.x ? x : o.x, t = y > o.y ? y : o.y;
        float r = Right() < o.Right() ? Right() : o.Right(), b = Bottom() < o.Bottom() ? Bottom() : o.Bottom();
        // Rectangles that merely touch have r == l or b == t and count as not overlapping.
        if (r <= l || b <= t) return {l, t, 0.f, 0.f};
        return {l, t, r - l, b - t};
    }
};

namespace Mathf {
constexpr float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Expects lo <= hi.
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
// t is held to 0..1, so Lerp(10, 20, 1.5) gives 20 where LerpUnclamped gives 25.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline bool Approximately(float a, float b) {
    // The tolerance is 1e-6 for values up to 1 in size and grows with the larger one beyond that:
    // about 0.001 near 1000.
    return std::fabs(a - b) <= 1e-6f * std::fmax(1.f, std::fmax(std::fabs(a), std::fabs(b)));
}
}  // namespace Mathf

}  // namespace Engine
