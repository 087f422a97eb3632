/*
 * Paces attacks with a counter: fixed steps raise it to the cooldown, and a try that finds it full
 * empties it and calls the subclass's Fire. Earlier tries do nothing.
 */
#include "battle/Attack.h"

#include "battle/BattleUnit.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void Attack::TryAttack(Engine::GameObject*) {}

void Attack::TryAttack(const std::vector<Engine::GameObject*>&) {}

void Attack::Fire(Engine::GameObject*) {}

Attack* Attack::Of(const Engine::GameObject& unit) { return unit.GetComponentInChildren<Attack>(true); }

void CooldownAttack::Awake() { anim = gameObject().GetComponentInParent<Engine::Animator>(); }

// At Start rather than Awake, so a template's cooldown set after the add counts.
void CooldownAttack::Start() { cooldownCounter = cooldown; }

void CooldownAttack::FixedUpdate() {
    // At a speed factor of 2, a cooldown of 1 is refilled after 0.5 s of fixed time.
    if (cooldownCounter < cooldown) cooldownCounter += Engine::Time::FixedDeltaTime() * BattleUnit::SpeedFactor();
}

void CooldownAttack::TryAttack(Engine::GameObject* target) {
    if (cooldownCounter < cooldown) return;
    cooldownCounter = 0;
    Fire(target);
}

void CooldownAttack::TryAttack(const std::vector<Engine::GameObject*>& targets) {
    if (cooldownCounter < cooldown) return;
    // Spent once for the whole list, so three targets cost one cooldown, and so does an empty
    // list.
    cooldownCounter = 0;
    for (Engine::GameObject* target : targets) Fire(target);
}
