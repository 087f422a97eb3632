/*
 * Holds what the AI states share: the links to host and animator found in Awake, the transition
 * rows applied in OnTrigger, and helpers that start animations. A matching row hands its newState
 * to the host, which does the actual switch.
 */
#include "battle/AiState.h"

#include "battle/AiBehavior.h"
#include "battle/AnimClips.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ArmatureComponent.h"

using Engine::Collider2D;

Engine::ArmatureComponent* AiState::Armature() const {
    return gameObject().GetComponentInChildren<Engine::ArmatureComponent>();
}

void AiState::Awake() {
    aiBehavior = GetComponent<AiBehavior>();
    anim = gameObject().GetComponentInParent<Engine::Animator>();
}

void AiState::OnStateEnter(AiState*, AiState*) {}

void AiState::OnStateExit(AiState*, AiState*) {}

bool AiState::OnTrigger(Trigger trigger, Collider2D*, Collider2D*) {
    for (const auto& row : specificTransactions) {
        if (row.trigger != trigger) continue;
        // The row counts as matched even when the host is gone or newState is empty. ChangeState
        // ignores null, so an empty row uses up the trigger and the unit stays in its state.
        if (AiBehavior* host = aiBehavior.Get()) host->ChangeState(row.newState.Get());
        return true;
    }
    return false;
}

void AiState::SetAnimTrigger(std::string_view clip, std::string_view trigger) const {
    AnimClips::SetTriggerIf(anim.Get(), clip, trigger);
}

bool AiState::PlayFirstOf(std::initializer_list<std::string_view> names) const {
    Engine::ArmatureComponent* armature = Armature();
    if (!armature) return false;
    for (std::string_view name : names) {
        // The order of the names is the preference. Once one is found, the result of Play is final
        // and later names are not tried.
        if (armature->HasAnimation(name)) return armature->Play(name, -1);
    }
    return false;
}

std::string_view ToString(AiState::Trigger trigger) {
    switch (trigger) {
        case AiState::Trigger::TriggerEnter:
            return "TriggerEnter";
        case AiState::Trigger::TriggerStay:
            return "TriggerStay";
        case AiState::Trigger::TriggerExit:
            return "TriggerExit";
        case AiState::Trigger::Damage:
            return "Damage";
        case AiState::Trigger::Cooldown:
            return "Cooldown";
        case AiState::Trigger::Alone:
            return "Alone";
    }
    return "?";
}
