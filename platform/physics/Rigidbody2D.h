#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <memory>

namespace Engine {

class PhysicsWorld;

// A simple dynamic body: at each fixed step, after the components' own fixed
// steps, the forces added since the last one and gravity change the
// velocity, and the velocity moves the object's transform (its colliders
// follow in the same step). No contact response: bodies pass through each
// other and report only through triggers.
class Rigidbody2D : public Component {
public:
    static constexpr Vector2 kGravity{0, -9.81f};

    Vector2 velocity;
    float mass = 1;
    float gravityScale = 1;

    // A force for the next fixed step (velocity gains force / mass × step).
    void AddForce(Vector2 force) { force_ = force_ + force; }
    // The body's rotation about z in degrees (its transform's).
    float rotation() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
    // One fixed step of the body (the physics world calls it).
    void Step();

private:
    Vector2 force_;
    std::weak_ptr<PhysicsWorld> world_;
};

}  // namespace Engine
