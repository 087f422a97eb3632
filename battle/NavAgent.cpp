/*
 * Walks a unit towards its destination in fixed steps, flips its picture and measures its
 * velocity. Enabling records the starting position, so the first velocity is not taken from a
 * stale one. When a navigation-mesh agent is found on the object or its parents, only the
 * measuring remains.
 */
#include "battle/NavAgent.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"

#include <cmath>

using Engine::Vector2;
using Engine::Vector3;

void NavAgent::SetSpriteDirection(Vector2 direction) {
    Engine::Transform& t = transform();
    Vector3 scale = t.localScale();
    // The sign of the x scale is the facing. A straight up or down direction, with x = 0, counts
    // as left.
    if ((direction.x > 0.3f && scale.x < 0) || (direction.x < 0.3f && scale.x > 0)) {
        scale.x = -scale.x;
        t.SetLocalScale(scale);
    }
}

void NavAgent::LookAt(const Engine::GameObject* target) {
    if (!target) return;
    SetSpriteDirection(Vector2(target->transform().position()) - Vector2(transform().position()));
}

void NavAgent::OnEnable() {
    prevPosition = transform().position();
    anim = gameObject().GetComponentInParent<Engine::Animator>();
    meshAgent_ = gameObject().GetComponentInParent<Engine::NavMeshAgent>();
}

// Again at Start: the navigation agent may be added after the mover.
void NavAgent::Start() { meshAgent_ = gameObject().GetComponentInParent<Engine::NavMeshAgent>(); }

void NavAgent::FixedUpdate() {
    const float step = Engine::Time::FixedDeltaTime();
    const bool meshDriven = static_cast<bool>(meshAgent_);
    Vector2 position = transform().position();
    if (move && !meshDriven) {
        const Vector2 delta = destination - position;
        const float distance = delta.Magnitude();
        const float maxStep = speed * step;
        // A last step longer than the way left lands exactly on the destination: with speed 1 and
        // a step of 0.02, a distance of 0.01 is covered whole.
        position = distance <= maxStep || distance == 0 ? destination : position + delta * (maxStep / distance);
        transform().SetPosition(Vector3(position.x, position.y, 0));
    }
    // Taken from the real displacement, so it also holds when the mesh agent did the moving.
    velocity = step > 0 ? (position - prevPosition) / step : Vector2{};
    if (turn && !meshDriven) SetSpriteDirection(destination - position);
    prevPosition = position;
}
