/*
 * Moves a unit from one AiState to another and passes triggers to the current one. ChangeState and
 * GoToDefaultState set previousState and currentState, and Switch then makes the exit and enter
 * calls from those two. Start has to fill aiStates first, because ChangeState accepts only states
 * in that list and otherwise falls back to defaultState.
 */
#include "battle/AiBehavior.h"

#include "battle/NavAgent.h"
#include "platform/core/Log.h"

void AiBehavior::Awake() {
    if (!navAgent) navAgent = gameObject().GetComponentInChildren<NavAgent>(true);
}

void AiBehavior::Start() {
    Inited = true;
    started_ = true;
    for (AiState* state : gameObject().GetComponents<AiState>()) {
        aiStates.emplace_back(state);
        if (!state->aiBehavior) state->aiBehavior = this;
    }
    if (aiStates.empty()) {
        Engine::Log::Error("No AI states found", gameObject().Name());
        return;
    }
    if (!defaultState) {
        Engine::Log::Error("AI have no default state", gameObject().Name());
        return;
    }
    // Both are set before the first switch, so the default state gets an exit from itself ahead of
    // its first enter.
    previousState = defaultState;
    currentState = defaultState;
    ChangeState(defaultState.Get());
}

void AiBehavior::ChangeState(AiState* state) {
    if (!state) return;
    for (const auto& s : aiStates) {
        if (s.Get() != state) continue;
        // Asking for the current state again is a full switch: previous and current are then the
        // same, and it is left and entered anew.
        previousState = currentState;
        currentState = s;
        Switch();
        return;
    }
    Engine::Log::Info("No such state " + state->gameObject().Name(), gameObject().Name());
    GoToDefaultState();
    if (defaultState)
        Engine::Log::Info("Go to default state " + defaultState->gameObject().Name(), gameObject().Name());
}

void AiBehavior::GoToDefaultState() {
    previousState = currentState;
    currentState = defaultState;
    Switch();
}

// Exit, every state off, the new one on, enter: the order callers rely on.
void AiBehavior::Switch() {
    AiState* previous = previousState.Get();
    AiState* current = currentState.Get();
    if (previous) previous->OnStateExit(previous, current);
    for (const auto& s : aiStates)
        if (AiState* st = s.Get()) st->SetEnabled(false);
    if (!current) return;
    current->SetEnabled(true);
    current->OnStateEnter(previous, current);
}

void AiBehavior::OnTrigger(AiState::Trigger trigger, Engine::Collider2D* my, Engine::Collider2D* other) {
    // The flag stops triggers that come through here; ChangeState does not look at it.
    if (blockChange) return;
    AiState* current = currentState.Get();
    if (!current) {
        Engine::Log::Info("Current sate is null", gameObject().Name());
        return;
    }
    current->OnTrigger(trigger, my, other);
}

void AiBehavior::OnEnable() {
    // Before Start there is no chosen state to resume.
    if (!started_) return;
    if (AiState* current = currentState.Get(); current && !current->enabled()) current->SetEnabled(true);
}

void AiBehavior::OnDisable() {
    for (const auto& s : aiStates)
        if (AiState* st = s.Get()) st->SetEnabled(false);
}
