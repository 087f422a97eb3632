#pragma once

#include "battle/AiState.h"

#include <string>

// Standing still: the mover stops and the idle animation loops; every 3 s
// the state passes "Alone" through its own rows (the host's block does not
// apply to it).
class AiStateIdle : public AiState {
public:
    float _duration = 0;
    std::string idleAnimName = "idle";

    void OnStateEnter(AiState* previousState, AiState* newState) override;
    void Update() override;
};
