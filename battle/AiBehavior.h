#pragma once

#include "battle/AiState.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

class NavAgent;

// The AI host of a unit: owns the switch between the AiState components on
// its own object. When it starts it collects them and enters defaultState;
// from then on exactly one state is switched on. Switching the host off
// (stun, death) freezes the current state; switching it on resumes it
// without a new enter.
class AiBehavior : public Engine::Component {
public:
    Engine::Ref<NavAgent> navAgent;
    Engine::Ref<AiState> defaultState;
    bool blockChange = false;
    std::vector<Engine::Ref<AiState>> aiStates;
    Engine::Ref<AiState> previousState;
    Engine::Ref<AiState> currentState;
    bool Inited = false;

    void ChangeState(AiState* state);
    void GoToDefaultState();
    void OnTrigger(AiState::Trigger trigger, Engine::Collider2D* my, Engine::Collider2D* other);

    // The unit's state of type T, or nullptr.
    template <class T>
    T* StateOf() const {
        for (const auto& s : aiStates)
            if (auto* t = dynamic_cast<T*>(s.Get())) return t;
        return nullptr;
    }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Switch();
    bool started_ = false;
};
