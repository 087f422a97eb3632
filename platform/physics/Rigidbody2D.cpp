/*
 * Joins the runtime's physics world while enabled; the world then calls Step, which turns gathered
 * force and gravity into motion.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"

namespace Engine {

float Rigidbody2D::rotation() const { return transform().rotation(); }

void Rigidbody2D::OnEnable() {
    auto world = PhysicsWorld::For(Runtime::Current(), true);
    if (!world) return;
    world->AddBody(*this);
    world_ = world;
}

void Rigidbody2D::OnDisable() {
    if (auto world = world_.lock()) world->RemoveBody(*this);
    // OnDestroy runs this again; the cleared pointer makes that a no-op.
    world_.reset();
}

void Rigidbody2D::Step() {
    const float dt = Time::FixedDeltaTime();
    // With zero or negative mass, forces have no effect but gravity still applies.
    const float inverseMass = mass > 0 ? 1 / mass : 0;
    velocity = velocity + (force_ * inverseMass + kGravity * gravityScale) * dt;
    force_ = {};
    const Vector3 at = transform().position();
    // Uses the velocity just updated, so a force moves the body within the same step.
    transform().SetPosition({at.x + velocity.x * dt, at.y + velocity.y * dt, at.z});
}

}  // namespace Engine
