/*
 * Runs each shot as a coroutine that animates, waits, then creates the projectile and hands it its
 * damage and target. The one-argument Fire uses arrowPrefab, and the other lets a caller choose
 * the projectile.
 */
#include "battle/AttackRanged.h"

#include "battle/AnimClips.h"
#include "battle/BattleUnit.h"
#include "battle/IBullet.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "shell/AudioManager.h"

void AttackRanged::Fire(Engine::GameObject* target) { Fire(target, arrowPrefab); }

void AttackRanged::Fire(Engine::GameObject* target, const std::string& projectileTemplate) {
    StartCoroutine(FireRoutine(target, projectileTemplate));
}

// Both parameters are held by value because the caller's string may be gone before the wait ends.
Engine::Routine AttackRanged::FireRoutine(Engine::Ref<Engine::GameObject> target, std::string projectileTemplate) {
    if (!target || projectileTemplate.empty()) co_return;
    if (Engine::ArmatureComponent* armature = _armatureComponent.Get()) {
        armature->animation().timeScale = BattleUnit::SpeedFactor();
        armature->Play(animName, 1);
    }
    AnimClips::SetTriggerIf(anim.Get(), "Attack", "attack");
    co_await Engine::WaitForSeconds{fireDelay};
    if (!target) co_return;
    // Read after the delay, so the shot leaves from where the unit stands by then.
    Engine::Transform& from = firePoint ? firePoint->transform() : transform();
    Engine::GameObject* shot = Engine::Runtime::Current().Instantiate(projectileTemplate, from.position());
    if (shot) {
        shot->transform().SetRotation(from.rotation());
        if (IBullet* bullet = IBullet::On(*shot)) {
            // The damage is set before the launch, so the projectile already carries it when it
            // starts.
            bullet->SetDamage(damage);
            bullet->Fire(target.Get());
        }
    }
    if (AudioManager::instance) AudioManager::instance->PlayAttack(sfx);
}
