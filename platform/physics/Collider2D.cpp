#include "platform/physics/Collider2D.h"

#include "platform/core/Transform.h"
#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Collider2D::OnDestroy() { Physics2D::Forget(*this); }

Rect BoxCollider2D::bounds() const {
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    const float a = t.rotation() * 3.14159265358979f / 180.f;
    const float c = std::cos(a), s = std::sin(a);
    const float hx = std::fabs(size.x * scale.x) * 0.5f, hy = std::fabs(size.y * scale.y) * 0.5f;
    const Vector3 centre = t.TransformPoint(Vector3(offset.x, offset.y, 0));
    // Extents of the rotated box along the world axes.
    const float ex = std::fabs(c) * hx + std::fabs(s) * hy;
    const float ey = std::fabs(s) * hx + std::fabs(c) * hy;
    return {centre.x - ex, centre.y - ey, 2 * ex, 2 * ey};
}

Rect CircleCollider2D::bounds() const {
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    const float r = radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    const Vector3 centre = t.TransformPoint(Vector3(offset.x, offset.y, 0));
    return {centre.x - r, centre.y - r, 2 * r, 2 * r};
}

}  // namespace Engine
