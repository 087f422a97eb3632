#pragma once

#include "platform/render/RectF.h"
#include "platform/render/SpriteOptions.h"

#include <vector>

namespace Engine {

enum class SpriteShape {
    Rect,
    RoundRect,
    Pill,
    Circle,
    Diamond,
    Triangle,
    TriangleDown,
    TriangleLeft,
    TriangleRight,
    Star,
    Hexagon,
    Shield,
    None
};

// Pure geometry behind sprite drawing, kept free of SDL so it can be tested
// alone. Unit-square coordinates run 0..1 with y down (texture space).
namespace SpriteGeometry {

// The visible part of a picture for the given fill, as a polygon in the unit
// square to be drawn as a triangle fan from its first point. Empty when
// nothing shows (fill amount <= 0). The fill amount is clamped to 0..1.
std::vector<PointF> FillPolygon(const SpriteOptions& options);

// Area of a simple polygon (absolute value), for checks.
float PolygonArea(const std::vector<PointF>& polygon);
bool PolygonContains(const std::vector<PointF>& polygon, PointF p);

// Signed distance in pixels from p to the outline of `shape` drawn into a
// w x h picture: negative inside, positive outside. p is in picture pixels.
float ShapeDistance(SpriteShape shape, PointF p, float w, float h);

}  // namespace SpriteGeometry
}  // namespace Engine
