#pragma once

#include "battle/AiState.h"

#include <string>

// A monster's walk to its hut slot with the simple mover; on exact arrival it
// faces along the slot's right axis and takes passiveAiState.
class AiStateMove : public AiState {
public:
    Engine::Ref<AiState> passiveAiState;
    Engine::Ref<Engine::GameObject> destination;
    std::string animName = "run";

    void Awake() override;
    void OnStateEnter(AiState* previousState, AiState* newState) override;
    void OnStateExit(AiState* previousState, AiState* newState) override;
    void FixedUpdate() override;
};
