#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string_view>
#include <vector>

namespace Engine {
class Animator;
class ArmatureComponent;
class Collider2D;
}  // namespace Engine

class AiBehavior;

// Base of a unit's AI states. The host (AiBehavior on the same object) keeps
// exactly one state switched on; a trigger reaching the current state goes
// through its authored rows first: the first row with the trigger's kind
// switches the unit to that row's state.
class AiState : public Engine::Component {
public:
    enum class Trigger { TriggerEnter = 0, TriggerStay = 1, TriggerExit = 2, Damage = 3, Cooldown = 4, Alone = 5 };

    // One transition row; newState is a state of the same unit (may be empty).
    struct AiTransaction {
        Trigger trigger = Trigger::TriggerEnter;
        Engine::Ref<AiState> newState;
    };

    std::vector<AiTransaction> specificTransactions;
    Engine::Ref<Engine::Animator> anim;
    Engine::Ref<AiBehavior> aiBehavior;

    // The skeletal armature on the state's object or its children, looked up on each use.
    Engine::ArmatureComponent* Armature() const;

    void Awake() override;
    virtual void OnStateEnter(AiState* previousState, AiState* newState);
    virtual void OnStateExit(AiState* previousState, AiState* newState);
    // Applies the rows; true when a row matched.
    virtual bool OnTrigger(Trigger trigger, Engine::Collider2D* my, Engine::Collider2D* other);

protected:
    // Sets the animator trigger when the animator's controller has the clip.
    void SetAnimTrigger(std::string_view clip, std::string_view trigger) const;
    // Loops the first of the names the armature has; false when none.
    bool PlayFirstOf(std::initializer_list<std::string_view> names) const;
};

std::string_view ToString(AiState::Trigger trigger);
