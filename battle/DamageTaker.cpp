/*
 * Turns damage numbers into health, bar updates and death. TakeDamage is the way in: it heals,
 * subtracts, or hands a hit that covers the remaining health to Die. Die announces the kill,
 * starts DeathRoutine, sets die and then either pays for a monster or reports the other units.
 * currentHitpoints is the count that decides; the two optional bars only mirror it. PayMonsterKill
 * runs once per monster because die turns away later hits.
 */
#include "battle/DamageTaker.h"

#include "battle/AiBehavior.h"
#include "battle/AiTriggerCollider.h"
#include "battle/AnimClips.h"
#include "battle/BattleHooks.h"
#include "battle/BattleUnit.h"
#include "battle/EffectControl.h"
#include "battle/HAnimationType.h"
#include "battle/HealthBar.h"
#include "battle/LevelBuilder.h"
#include "battle/NavAgent.h"
#include "battle/VictoryController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider2D.h"
#include "services/AnalyticsMediatorManager.h"
#include "shell/AudioManager.h"
#include "shell/Dispatcher.h"
#include "shell/EventManager.h"
#include "shell/GameData.h"
#include "shell/QuestCounters.h"
#include "shell/ui/FeedbackType.h"
#include "shell/ui/UIHandler.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace {

// The window host of the running game, searched for again only once the kept
// one is gone or another runtime runs: every monster kill asks for it.
UIHandler* WindowHost() {
    static Engine::Runtime* owner = nullptr;
    static Engine::Ref<UIHandler> host;
    Engine::Runtime& runtime = Engine::Runtime::Current();
    // The kept host belongs to one runtime, so a change of runtime forces a new search. While no
    // host exists, each call searches again.
    if (owner != &runtime || !host) {
        owner = &runtime;
        host = runtime.FindObjectOfType<UIHandler>(true);
    }
    return host.Get();
}

}  // namespace

void DamageTaker::Awake() {
    if (_healthBar) _healthBar->SetMaxHealth(hitpoints);
}

void DamageTaker::Start() {
    // RefreshSimpleBar overwrites the scale, so the full width is kept here for it to multiply.
    if (healthBar) originHealthBarWidth = healthBar->transform().localScale().x;
}

void DamageTaker::RefreshSimpleBar() {
    if (!healthBar) return;
    Engine::Transform& bar = healthBar->transform();
    // The cast avoids whole-number division: 4 of 10 gives 0.4 of the width. A maximum of 0 gives
    // an empty bar.
    const float fraction = hitpoints > 0 ? static_cast<float>(currentHitpoints) / static_cast<float>(hitpoints) : 0.0f;
    bar.SetLocalScale({originHealthBarWidth * fraction, bar.localScale().y, 0});
}

void DamageTaker::SetCurrentHp(int value) {
    currentHitpoints = value;
    if (_healthBar) _healthBar->SetHealth(static_cast<float>(value));
}

void DamageTaker::SetMaxHp(int value) {
    hitpoints = value;
    if (_healthBar) _healthBar->SetMaxHealth(value);
}

void DamageTaker::TakeDamage(int damage) {
    if (die) return;
    if (damage <= 0) {
        const int old = currentHitpoints;
        // The heal stops at the maximum, and the bar is told only the part that counted. At 8 of
        // 10 a damage of -5 gives min(13, 10) = 10, and the bar gets max(-5, -2) = -2.
        const int now = std::min(currentHitpoints - damage, hitpoints);
        currentHitpoints = now;
        if (_healthBar) _healthBar->TakeDamage(static_cast<float>(std::max(damage, -std::abs(old - now))));
        return;
    }
    if (!enabled()) return;
    OnHit.Invoke();
    // A hit equal to the remaining health kills. This path returns early, so a killing blow shows
    // no damage number, wakes no zone and sends no OnDamage.
    if (damage >= currentHitpoints) {
        currentHitpoints = 0;
        RefreshSimpleBar();
        if (_healthBar) _healthBar->TakeDamage(static_cast<float>(damage));
        Die(true);
        return;
    }
    if (gameObject().CompareTag(BattleUnit::kMonsterTag)) {
        const Engine::Vector3 at = _healthBar ? _healthBar->transform().position() : transform().position();
        BattleHooks::ShowDamage(at, static_cast<float>(damage));
        // From the first hit it survives, the monster's zone also accepts heroes.
        if (auto* zone = gameObject().GetComponentInChildren<AiTriggerCollider>(true))
            zone->AddTag(BattleUnit::kHeroTag);
    }
    currentHitpoints -= damage;
    RefreshSimpleBar();
    if (_healthBar) _healthBar->TakeDamage(static_cast<float>(damage));
    // Sent after the subtraction, so listeners such as CloudOnDamage find the health already
    // lowered.
    if (isTrigger) gameObject().SendMessage("OnDamage");
}

void DamageTaker::Die(bool playAnimation) {
    EventManager::TriggerEvent("UnitKilled", &gameObject(), "");
    // The routine runs to its first wait at once, so the colliders are off before the reward is
    // paid.
    StartCoroutine(DeathRoutine(playAnimation));
    die = true;
    // A monster leaves here, so OnDie is raised only for units with another tag.
    if (gameObject().CompareTag(BattleUnit::kMonsterTag)) {
        PayMonsterKill();
        return;
    }
    AnalyticsMediatorManager::ReportHero(gameObject());
    OnDie.Invoke();
}

void DamageTaker::PayMonsterKill() {
    BattleUnit* mv = BattleUnit::Of(&gameObject());
    AnalyticsMediatorManager::ReportMonster(mv ? mv->MissionId() : std::string());
    QuestCounters::Earn(QuestType::Goblins, 1);
    const Engine::Vector2 position = transform().position();
    // Just one of the two ShowReward calls runs: this one for an item, the last one for coins
    // alone.
    if (!itemReward.empty()) BattleHooks::ShowReward(position, coinsReward, itemReward, true);
    bool isBoss = false;
    int max = 0;
    if (mv) {
        // The hut's facts are read before OnKilledInHut takes the unit off the hut's list.
        isBoss = mv->HasHut() && mv->IsBossHut();
        if (mv->HasHut()) {
            max = mv->HutMaxNum();
            mv->OnKilledInHut();
        }
    }
    if (isBoss) QuestCounters::Earn(QuestType::Bosses, 1);
    UIHandler* ui = WindowHost();
    // isBoss is true only when mv is set, so mv can be used here. A boss worth no mana is left out
    // of the count unless it is a boss slot chest, which counts even without a window host.
    if (isBoss && ((expForHit > 0 && ui) || mv->IsBossSlotChest())) {
        // With a maximum of 2, the first kill counts 1 and does nothing, the second counts 2 and
        // ends the level. The equality keeps a further kill from ending it again.
        if (mv->CountBossKill() == max) {
            if (VictoryController* victory = VictoryController::instance.Get()) victory->ShowEndWindow();
            if (LevelBuilder::IsBossLevel())
                Dispatcher::Send(HEvent::ON_PLAY_SIMPLE_VFX,
                                 std::any(AnimationSpecData(HAnimationType::BOSS_EXPLOSION, position)));
        }
    } else if (expForHit > 0 && ui) {
        const int mana = expForHit * 3;
        if (Saver* saver = Game::Data::saver) {
            // Held at the top of int: a stored total may already be near it.
            saver->xp = static_cast<int>(std::min<std::int64_t>(std::int64_t{saver->xp} + mana, INT_MAX));
            saver->UpdateUpgradeBool();
        }
        ObjectArray args{std::any(FeedbackType::CURRENCY_MANA_FEW),
                         std::any("<sprite=\"icons_currency\" index=8> " + std::to_string(mana) + " Mana")};
        Engine::GameObject* popup = ui->CreateWindowNamed("HWFeedback", std::make_shared<ObjectArray>(std::move(args)));
        // The hook gets the popup only when no item reward is shown for the same kill.
        if (itemReward.empty() && popup && BattleHooks::Get().feedbackTriggerInterOnHide)
            BattleHooks::Get().feedbackTriggerInterOnHide(*popup);
    }
    if (itemReward.empty()) BattleHooks::ShowReward(position, coinsReward, "", true);
}

Engine::Routine DamageTaker::DeathRoutine(bool playAnimation) {
    if (AudioManager::instance) AudioManager::instance->PlayDie(dieSfx);
    // Everything that lets the unit be touched, act or move goes off before the first wait, as the
    // body stays in the scene while its animation plays.
    for (auto* c : gameObject().GetComponents<Engine::Collider2D>()) c->SetEnabled(false);
    for (auto* c : gameObject().GetComponentsInChildren<Engine::Collider2D>()) c->SetEnabled(false);
    if (auto* ai = GetComponent<AiBehavior>()) ai->SetEnabled(false);
    if (auto* mover = GetComponent<NavAgent>()) mover->SetEnabled(false);
    if (auto* effects = GetComponent<EffectControl>()) effects->SetEnabled(false);
    BattleUnit* unit = BattleUnit::Of(&gameObject());
    // A hero's own death armature replaces the one that was set.
    if (unit && unit->IsHero())
        if (Engine::ArmatureComponent* own = unit->DeathArmature()) _armatureComponent = own;
    if (playAnimation) {
        if (Engine::ArmatureComponent* armature = _armatureComponent.Get()) {
            armature->Play(_deathAnimName, 1);
            co_await Engine::WaitForSeconds{armature->animation().Duration(_deathAnimName)};
            Engine::Log::Info("die", gameObject().Name());
        }
        // This follows the armature's animation and does not replace it: with 1 s there and a 0.5
        // s "Die" clip, the body stays for 1.5 s. With neither, it is destroyed without a wait.
        auto* anim = gameObject().GetComponentInParent<Engine::Animator>();
        if (AnimClips::Has(anim, "Die")) {
            anim->SetTrigger("die");
            co_await Engine::WaitForSeconds{AnimClips::Length(anim, "Die")};
        }
    }
    // Looked up again because the pointer taken before the waits may no longer be valid.
    if (unit = BattleUnit::Of(&gameObject()); unit) unit->OnDeathFinished();
    Engine::Object::Destroy(&gameObject());
}

// Sent on every destruction, whatever its cause, while UnitKilled marks the fatal hit itself.
void DamageTaker::OnDestroy() { EventManager::TriggerEvent("UnitDie", &gameObject(), ""); }
