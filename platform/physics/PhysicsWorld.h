#pragma once

#include "platform/core/Math.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Collider2D;
class Rigidbody2D;
class Runtime;

// One runtime's 2D world: a body per active collider that follows its
// transform each fixed step, the set of touching trigger pairs and the
// ignored pairs. Created on demand and owned by the runtime's fixed-step
// hook, so it lives exactly as long as the runtime. Internal to physics.
class PhysicsWorld : public std::enable_shared_from_this<PhysicsWorld> {
public:
    enum class Notify { None, OthersOnly, Both };

    // The runtime's world; nullptr when there is none and create is false.
    static std::shared_ptr<PhysicsWorld> For(Runtime& runtime, bool create);

    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Add(Collider2D& collider);
    // Takes the collider's body out; its touching pairs end with exits to
    // the sides named by notify.
    void Remove(Collider2D& collider, Notify notify);

    // Rigid bodies move the transforms of their objects at each fixed step,
    // in the order they were added, before the colliders are synced.
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);

    // Moves the rigid bodies, moves colliders to their transforms, then finds
    // trigger contacts and delivers enter/stay/exit.
    void FixedStep();

    void SetIgnored(const Collider2D& a, const Collider2D& b, bool ignore);
    bool IsIgnored(const Collider2D& a, const Collider2D& b) const;
    void ForgetIgnored(const Collider2D& collider);
    size_t IgnoredPairCount() const;
    void ClearIgnored();

    std::vector<Collider2D*> OverlapCircle(Vector2 centre, float radius, int layerMask);
    std::vector<Collider2D*> OverlapPoint(Vector2 point, int layerMask);
    std::vector<Collider2D*> OverlapArea(Vector2 a, Vector2 b, int layerMask);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<Rigidbody2D*> bodies_;
};

}  // namespace Engine
