/*
 * Routes each call to the physics world of whichever runtime is current at that moment, so nothing
 * is kept here between calls. A runtime without a world is treated as one with no colliders and no
 * pairs: lookups give false, zero or an empty list, and removals do nothing.
 */
#include "platform/physics/Physics2D.h"

#include "platform/core/Runtime.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace Engine {
namespace {

std::shared_ptr<PhysicsWorld> CurrentWorld(bool create) { return PhysicsWorld::For(Runtime::Current(), create); }

}  // namespace

void Physics2D::IgnoreCollision(const Collider2D& a, const Collider2D& b, bool ignore) {
    // Leaves before the lookup, so a collider paired with itself does not bring a world into
    // being.
    if (&a == &b) return;
    // The flag doubles as the create argument: a new pair needs a world to hold it, while lifting
    // one from a missing world has nothing to erase.
    if (auto world = CurrentWorld(ignore)) world->SetIgnored(a, b, ignore);
}

bool Physics2D::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) {
    auto world = CurrentWorld(false);
    return world && world->IsIgnored(a, b);
}

void Physics2D::Forget(const Collider2D& collider) {
    if (auto world = CurrentWorld(false)) world->ForgetIgnored(collider);
}

size_t Physics2D::IgnoredPairCount() {
    auto world = CurrentWorld(false);
    return world ? world->IgnoredPairCount() : 0;
}

void Physics2D::Reset() {
    if (auto world = CurrentWorld(false)) world->ClearIgnored();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 centre, float radius, int layerMask) {
    auto world = CurrentWorld(false);
    return world ? world->OverlapCircle(centre, radius, layerMask) : std::vector<Collider2D*>{};
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    auto world = CurrentWorld(false);
    return world ? world->OverlapPoint(point, layerMask) : std::vector<Collider2D*>{};
}

std::vector<Collider2D*> Physics2D::OverlapAreaAll(Vector2 a, Vector2 b, int layerMask) {
    auto world = CurrentWorld(false);
    return world ? world->OverlapArea(a, b, layerMask) : std::vector<Collider2D*>{};
}

}  // namespace Engine
