/*
 * Works out which part of the unit square a fill shows, and how far a point lies from a shape's
 * outline. A fill becomes a polygon: a strip for the straight methods, a fan around the centre for
 * the radial one. Distances come from closed formulas for boxes and ellipses, and from an
 * edge-by-edge walk for shapes given as vertex lists. PolygonContains uses that same walk, so
 * fills and shapes share one inside test. No state is kept between calls.
 */
#include "platform/render/SpriteGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>

namespace Engine::SpriteGeometry {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.f * kPi;

// Point where the ray from the square's centre at `angle` (y down) leaves it.
PointF SquareEdgePoint(float angle) {
    float dx = std::cos(angle), dy = std::sin(angle);
    // Stretches the ray until its longer component is 0.5. At 45 degrees both are about 0.707, so
    // t is about 0.707 and the point is the corner (1, 1). The divisor is at least about 0.707, so
    // it cannot be zero.
    float t = 0.5f / std::max(std::abs(dx), std::abs(dy));
    return {0.5f + dx * t, 0.5f + dy * t};
}

float PositiveAngle(float a) {
    // fmod keeps the sign of its input, so -pi/4 stays negative here and becomes 7*pi/4 on the
    // next line.
    a = std::fmod(a, kTwoPi);
    return a < 0.f ? a + kTwoPi : a;
}

// Builds the sector as centre, start point, the corners passed, then end point. A quarter from the
// bottom, clockwise, gives (0.5, 0.5), (0.5, 1), (0, 1), (0, 0.5). Without the corner the sector
// would lose the area beyond the straight line from start to end.
std::vector<PointF> RadialPolygon(int origin, bool clockwise, float amount) {
    // Start rays for bottom, right, top, left; with y down, clockwise on screen
    // is increasing angle.
    static constexpr float kStart[4] = {kPi / 2.f, 0.f, 3.f * kPi / 2.f, kPi};
    // An origin outside 0..3 is treated as bottom.
    float start = kStart[(origin >= 0 && origin < 4) ? origin : 0];
    float sweep = amount * kTwoPi;
    float dir = clockwise ? 1.f : -1.f;

    std::vector<PointF> poly{{0.5f, 0.5f}, SquareEdgePoint(start)};
    // Corners lie at 45 degrees plus multiples of 90; add those inside the sweep
    // in sweep order.
    std::array<float, 4> offsets{};
    for (int k = 0; k < 4; ++k) {
        float corner = kPi / 4.f + static_cast<float>(k) * kPi / 2.f;
        // Measures each corner as an angle travelled from the start in the sweep direction, so
        // sorting gives the order in which the sweep meets them, either way round.
        offsets[k] = PositiveAngle(dir * (corner - start));
    }
    std::sort(offsets.begin(), offsets.end());
    for (float off : offsets) {
        // The comparison is strict because the end point is added below; a corner exactly at the
        // end need not be added here too.
        if (off > 0.f && off < sweep) poly.push_back(SquareEdgePoint(start + dir * off));
    }
    poly.push_back(SquareEdgePoint(start + dir * sweep));
    return poly;
}

float Dot(PointF a, PointF b) { return a.x * b.x + a.y * b.y; }

// Exact signed distance to a closed polygon (negative inside).
float PolygonDistance(std::span<const PointF> v, PointF p) {
    float d = Dot({p.x - v[0].x, p.y - v[0].y}, {p.x - v[0].x, p.y - v[0].y});
    float s = 1.f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        PointF e{v[j].x - v[i].x, v[j].y - v[i].y};
        PointF w{p.x - v[i].x, p.y - v[i].y};
        // Projects p onto the edge and clamps to its ends, so past an end the nearest point is the
        // vertex itself.
        float t = std::clamp(Dot(w, e) / Dot(e, e), 0.f, 1.f);
        PointF b{w.x - e.x * t, w.y - e.y * t};
        d = std::min(d, Dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        // Flips the sign for each edge crossed by a ray from p towards larger x; an odd number of
        // crossings means inside. This works for either winding and for concave outlines such as
        // the star. Pairing >= with < counts a vertex level with p once, not twice.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// Folds the box into one quadrant around its centre, then measures to an inner box shrunk by the
// radius. For 100 x 60, radius 0 and p (10, 30), qx is -10 and qy is -30, giving -10. The radius
// must not exceed half the shorter side; the callers here pass at most exactly that.
float RoundBoxDistance(PointF p, float w, float h, float radius) {
    float qx = std::abs(p.x - w / 2.f) - w / 2.f + radius;
    float qy = std::abs(p.y - h / 2.f) - h / 2.f + radius;
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - radius;
}

// Close approximation of the distance to an ellipse inscribed in w x h.
float EllipseDistance(PointF p, float w, float h) {
    float a = w / 2.f, b = h / 2.f;
    if (a <= 0.f || b <= 0.f) return 1.f;
    float x = p.x - a, y = p.y - b;
    // k0 is below 1 inside the ellipse, 1 on its outline and above 1 outside, so k0 - 1 sets the
    // sign of the result.
    float k0 = std::hypot(x / a, y / b);
    float k1 = std::hypot(x / (a * a), y / (b * b));
    // At the exact centre both k0 and k1 are zero; the answer there is the shorter half-axis, and
    // returning it avoids 0/0.
    if (k1 == 0.f) return -std::min(a, b);
    return k0 * (k0 - 1.f) / k1;
}

// Vertices are in the unit square, to be scaled by the caller. Shapes without a vertex list give
// an empty result, which must not reach PolygonDistance.
std::vector<PointF> UnitOutline(SpriteShape shape) {
    switch (shape) {
        case SpriteShape::Diamond:
            return {{0.5f, 0.f}, {1.f, 0.5f}, {0.5f, 1.f}, {0.f, 0.5f}};
        case SpriteShape::Triangle:
            return {{0.5f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
        case SpriteShape::TriangleDown:
            return {{0.f, 0.f}, {1.f, 0.f}, {0.5f, 1.f}};
        case SpriteShape::TriangleLeft:
            return {{0.f, 0.5f}, {1.f, 0.f}, {1.f, 1.f}};
        case SpriteShape::TriangleRight:
            return {{0.f, 0.f}, {1.f, 0.5f}, {0.f, 1.f}};
        case SpriteShape::Hexagon:
            return {{0.25f, 0.f}, {0.75f, 0.f}, {1.f, 0.5f}, {0.75f, 1.f}, {0.25f, 1.f}, {0.f, 0.5f}};
        case SpriteShape::Shield:
            return {{0.f, 0.f}, {1.f, 0.f}, {1.f, 0.55f}, {0.5f, 1.f}, {0.f, 0.55f}};
        case SpriteShape::Star: {
            std::vector<PointF> star;
            for (int i = 0; i < 10; ++i) {
                float r = (i % 2 == 0) ? 0.5f : 0.21f;
                // Starts at the top and steps 36 degrees, alternating tips and notches. The centre
                // sits at y 0.55 because the lower tips reach less far than the top one; the star
                // then spans about 0.05 to 0.95.
                float a = -kPi / 2.f + static_cast<float>(i) * kPi / 5.f;
                star.push_back({0.5f + r * std::cos(a), 0.55f + r * std::sin(a)});
            }
            return star;
        }
        default:
            return {};
    }
}

}  // namespace

std::vector<PointF> FillPolygon(const SpriteOptions& o) {
    float a = std::clamp(o.fillAmount, 0.f, 1.f);
    // Written as a negation so that a NaN amount also shows nothing.
    if (!(a > 0.f)) return {};
    switch (o.fillMethod) {
        case FillMethod::Horizontal:
            if (o.fillOrigin == static_cast<int>(OriginHorizontal::Right)) {
                return {{1.f - a, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {1.f - a, 1.f}};
            }
            return {{0.f, 0.f}, {a, 0.f}, {a, 1.f}, {0.f, 1.f}};
        case FillMethod::Vertical:
            if (o.fillOrigin == static_cast<int>(OriginVertical::Top)) {
                return {{0.f, 0.f}, {1.f, 0.f}, {1.f, a}, {0.f, a}};
            }
            return {{0.f, 1.f - a}, {1.f, 1.f - a}, {1.f, 1.f}, {0.f, 1.f}};
        case FillMethod::Radial360:
            // A full turn would make the start and end rays coincide, so the plain square is
            // returned instead.
            if (a >= 1.f) return {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
            return RadialPolygon(o.fillOrigin, o.fillClockwise, a);
    }
    return {};
}

float PolygonArea(const std::vector<PointF>& poly) {
    float twice = 0.f;
    // j trails i by one and starts at the last vertex, which closes the polygon. An empty one
    // gives area 0.
    for (std::size_t i = 0, j = poly.size() ? poly.size() - 1 : 0; i < poly.size(); j = i, ++i) {
        twice += poly[j].x * poly[i].y - poly[i].x * poly[j].y;
    }
    return std::abs(twice) / 2.f;
}

bool PolygonContains(const std::vector<PointF>& poly, PointF p) {
    // The size check must come first, since PolygonDistance reads the first vertex. Points exactly
    // on the outline do not count as contained.
    return poly.size() >= 3 && PolygonDistance(poly, p) < 0.f;
}

float ShapeDistance(SpriteShape shape, PointF p, float w, float h) {
    switch (shape) {
        case SpriteShape::None:
            // A positive distance of 1 means outside everywhere, so the painter's coverage comes
            // out as zero.
            return 1.f;
        case SpriteShape::Rect:
            return RoundBoxDistance(p, w, h, 0.f);
        case SpriteShape::RoundRect:
            return RoundBoxDistance(p, w, h, 0.2f * std::min(w, h));
        case SpriteShape::Pill:
            return RoundBoxDistance(p, w, h, 0.5f * std::min(w, h));
        case SpriteShape::Circle:
            return EllipseDistance(p, w, h);
        default:
            break;
    }
    std::vector<PointF> outline = UnitOutline(shape);
    // Vertices are scaled before measuring, not the distance afterwards: when w and h differ, no
    // single factor would turn unit distances into pixels.
    for (PointF& v : outline) v = {v.x * w, v.y * h};
    return PolygonDistance(outline, p);
}

}  // namespace Engine::SpriteGeometry
