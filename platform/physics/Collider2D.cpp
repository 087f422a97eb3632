#include "platform/physics/Collider2D.h"

#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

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

namespace {

// Where a point of t's space lies in the world, with t's lossy scale and
// world rotation, reading each transform of the chain once. The arithmetic is
// TransformPoint's, lossyScale's and rotation's, in their order, so the
// results are bit for bit theirs.
struct WorldFrame {
    Vector3 point;
    Vector3 scale;
    float rotation = 0;
};

Vector3 Rotated(Vector3 v, float degrees) {
    if (degrees == 0) return v;
    const float r = degrees * std::numbers::pi_v<float> / 180.f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

WorldFrame FrameOf(const Transform& leaf, Vector3 local) {
    constexpr size_t kMaxDepth = 32;
    std::array<const Transform*, kMaxDepth> chain;
    size_t depth = 0;
    Vector3 p = local;
    const Transform* t = &leaf;
    for (; t && depth < kMaxDepth; t = t->parent()) {
        chain[depth++] = t;
        const Vector3 s = t->localScale();
        p = Rotated(Vector3(p.x * s.x, p.y * s.y, p.z * s.z), t->localRotation()) + t->localPosition();
    }
    if (t) return {leaf.TransformPoint(local), leaf.lossyScale(), leaf.rotation()};  // deeper than any scene here
    // Scale and rotation fold from the root down, as the recursive getters do.
    WorldFrame f;
    f.point = p;
    f.scale = chain[depth - 1]->localScale();
    f.rotation = chain[depth - 1]->localRotation() + 0.f;
    for (size_t i = depth - 1; i-- > 0;) {
        const Vector3 s = chain[i]->localScale();
        f.scale = {s.x * f.scale.x, s.y * f.scale.y, s.z * f.scale.z};
        f.rotation = chain[i]->localRotation() + f.rotation;
    }
    return f;
}

}  // namespace

ColliderShape2D BoxCollider2D::WorldShape() const {
    const WorldFrame f = FrameOf(transform(), Vector3(offset.x, offset.y, 0));
    ColliderShape2D s;
    s.centre = f.point;
    s.angle = f.rotation * 3.14159265358979f / 180.f;
    s.halfSize = {std::fabs(size.x * f.scale.x) * 0.5f, std::fabs(size.y * f.scale.y) * 0.5f};
    return s;
}

ColliderShape2D CircleCollider2D::WorldShape() const {
    const WorldFrame f = FrameOf(transform(), Vector3(offset.x, offset.y, 0));
    ColliderShape2D s;
    s.circle = true;
    s.centre = f.point;
    s.radius = std::fabs(radius) * std::max(std::fabs(f.scale.x), std::fabs(f.scale.y));
    return s;
}

}  // namespace Engine
