/*
 * Runs each blow as a coroutine: the swing starts at once, and after the delay the damage and then
 * the sound follow.
 */
#include "battle/AttackMelee.h"

#include "battle/AnimClips.h"
#include "battle/BattleUnit.h"
#include "battle/CameraScaler.h"
#include "battle/DamageTaker.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/core/GameObject.h"
#include "shell/AudioManager.h"

void AttackMelee::Fire(Engine::GameObject* target) { StartCoroutine(FireRoutine(target)); }

// The target is a Ref held by value, so it lasts through the wait and turns empty if the unit is
// destroyed.
Engine::Routine AttackMelee::FireRoutine(Engine::Ref<Engine::GameObject> target) {
    if (!target) co_return;
    Engine::Transform* parent = transform().parent();
    // The attack normally hangs below its unit; without a parent its own object stands in.
    Engine::GameObject& owner = parent ? parent->gameObject() : gameObject();
    if (auto* armature = owner.GetComponentInChildren<Engine::ArmatureComponent>()) {
        armature->animation().timeScale = BattleUnit::SpeedFactor();
        armature->Play(_attackName, 1);
    }
    AnimClips::SetTriggerIf(anim.Get(), "Attack", "attack");
    co_await Engine::WaitForSeconds{fireDelay};
    // A target lost during the delay ends the blow without damage or sound.
    if (!target) co_return;
    if (auto* taker = target->GetComponent<DamageTaker>()) {
        BattleUnit* unit = BattleUnit::Of(&owner);
        if (unit && unit->IsHero()) {
            taker->TakeDamage(damage * unit->Mult());
            if (CameraScaler* scaler = CameraScaler::instance.Get()) scaler->DefaultAttack(owner);
        } else {
            taker->TakeDamage(damage);
        }
    }
    if (AudioManager::instance) AudioManager::instance->PlayAttack(sfx);
}
