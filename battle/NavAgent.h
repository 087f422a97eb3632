#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace Engine {
class Animator;
class GameObject;
class NavMeshAgent;
}  // namespace Engine

// The simple mover: every fixed step walks the unit in a straight line
// towards destination (move) and flips its picture to face it (turn). A unit
// that walks with a navigation-mesh agent is moved by that agent instead, so
// this mover then neither moves nor turns it.
class NavAgent : public Engine::Component {
public:
    float speed = 1;
    bool move = true;
    bool turn = true;
    Engine::Vector2 destination;
    Engine::Vector2 velocity;
    Engine::Ref<Engine::Animator> anim;
    Engine::Vector2 prevPosition;

    // Faces right when direction.x > 0.3, left when below 0.3; flips the x scale.
    void SetSpriteDirection(Engine::Vector2 direction);
    void LookAt(Engine::Vector2 direction) { SetSpriteDirection(direction); }
    void LookAt(const Engine::GameObject* target);

    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;

private:
    Engine::Ref<Engine::NavMeshAgent> meshAgent_;
};
