/*
 * Stops the mover and starts the idle animation on entry, then raises the Alone trigger each time
 * the accumulated time passes 3 seconds.
 */
#include "battle/AiStateIdle.h"

#include "battle/AiBehavior.h"
#include "battle/NavAgent.h"
#include "platform/core/Time.h"

namespace {
constexpr float kAloneSeconds = 3.0f;
}

void AiStateIdle::OnStateEnter(AiState*, AiState*) {
    _duration = 0;
    if (auto* mover = GetComponent<NavAgent>()) {
        mover->move = false;
        mover->turn = false;
    }
    PlayFirstOf({idleAnimName, "idle", "Idle"});
    SetAnimTrigger("Idle", "idle");
}

void AiStateIdle::Update() {
    _duration += Engine::Time::DeltaTime();
    if (_duration > kAloneSeconds) {
        OnTrigger(Trigger::Alone, nullptr, nullptr);
        // Restarts from zero, dropping any overshoot past 3 seconds.
        _duration = 0;
    }
}
