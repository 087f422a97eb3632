#include "platform/physics/Collider2D.h"

#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Collider2D::~Collider2D() {
    if (auto world = world_.lock()) world->Remove(*this, PhysicsWorld::Notify::None);
}

void Collider2D::OnEnable() {
    if (auto world = PhysicsWorld::For(Runtime::Current(), true)) world->Add(*this);
}

void Collider2D::OnDisable() {
    auto world = world_.lock();
    if (!world) return;
    // Still enabled on an active object: the runtime is destroying it, so only
    // the other side of each contact hears the exit.
    const bool destroying = enabled() && gameObject().activeInHierarchy();
    world->Remove(*this, destroying ? PhysicsWorld::Notify::OthersOnly : PhysicsWorld::Notify::Both);
}

void Collider2D::OnDestroy() { Physics2D::Forget(*this); }

Rect Collider2D::bounds() const {
    const ColliderShape2D s = WorldShape();
    if (s.circle) return {s.centre.x - s.radius, s.centre.y - s.radius, 2 * s.radius, 2 * s.radius};
    const float c = std::cos(s.angle), n = std::sin(s.angle);
    // Extents of the rotated box along the world axes.
    const float ex = std::fabs(c) * s.halfSize.x + std::fabs(n) * s.halfSize.y;
    const float ey = std::fabs(n) * s.halfSize.x + std::fabs(c) * s.halfSize.y;
    return {s.centre.x - ex, s.centre.y - ey, 2 * ex, 2 * ey};
}

ColliderShape2D BoxCollider2D::WorldShape() const {
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    ColliderShape2D s;
    s.centre = t.TransformPoint(Vector3(offset.x, offset.y, 0));
    s.angle = t.rotation() * 3.14159265358979f / 180.f;
    s.halfSize = {std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f};
    return s;
}

ColliderShape2D CircleCollider2D::WorldShape() const {
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    ColliderShape2D s;
    s.circle = true;
    s.centre = t.TransformPoint(Vector3(offset.x, offset.y, 0));
    s.radius = std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    return s;
}

}  // namespace Engine
