/*
 * Walks a unit to its destination object and hands over to passiveAiState on arrival. Entry gives
 * the mover its target and starts it. FixedUpdate watches for arrival, and exit stops the mover.
 */
#include "battle/AiStateMove.h"

#include "battle/AiBehavior.h"
#include "battle/NavAgent.h"
#include "platform/core/GameObject.h"

#include <cmath>

namespace {
// Squared distance, so no root is needed: 1e-10 means within 0.00001 units.
constexpr float kArrivedSq = 1e-10f;

Engine::Vector2 RightAxis(const Engine::Transform& t) {
    constexpr float kDegToRad = 3.14159265358979f / 180.0f;
    const float angle = t.rotation() * kDegToRad;
    // A negative x scale mirrors the object, so its right axis turns round: at rotation 0 it gives
    // (-1, 0).
    const float sign = t.lossyScale().x < 0 ? -1.0f : 1.0f;
    return {std::cos(angle) * sign, std::sin(angle) * sign};
}
}  // namespace

void AiStateMove::Awake() { AiState::Awake(); }

void AiStateMove::OnStateEnter(AiState*, AiState*) {
    if (auto* mover = GetComponent<NavAgent>()) {
        if (destination) mover->destination = destination->transform().position();
        mover->move = true;
        mover->turn = true;
    }
    PlayFirstOf({animName});
    SetAnimTrigger("Move", "move");
}

void AiStateMove::OnStateExit(AiState*, AiState*) {
    if (auto* mover = GetComponent<NavAgent>()) {
        mover->move = false;
        mover->turn = false;
    }
}

void AiStateMove::FixedUpdate() {
    if (!destination) return;
    const Engine::Vector2 d =
        Engine::Vector2(transform().position()) - Engine::Vector2(destination->transform().position());
    if (d.x * d.x + d.y * d.y >= kArrivedSq) return;
    if (auto* mover = GetComponent<NavAgent>()) mover->SetSpriteDirection(RightAxis(destination->transform()));
    if (aiBehavior) aiBehavior->ChangeState(passiveAiState.Get());
}
