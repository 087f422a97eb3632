#pragma once

#include "battle/AiStatePatrol.h"

// The assassin's walk: in fixed steps it asks its provider (set by its
// spawner) for a slot once, walks there with its name plate and health
// canvas hidden, and on arrival goes idle with its attack zone on and both
// shown again (the walk itself is the patrol's).
class AiAssasinStatePatrol : public AiStatePatrol {
public:
    Engine::Ref<Engine::GameObject> unitInfo;
    Engine::Ref<Engine::GameObject> hpCanvas;
    bool _isSet = false;

    void OnStateEnter(AiState* previousState, AiState* newState) override;
    void Update() override {}
    void FixedUpdate() override;

protected:
    void Arrived() override;
    void EndOfPath() override;

private:
    void Show(bool on);
};
