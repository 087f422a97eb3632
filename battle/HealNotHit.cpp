/*
 * Regenerates a unit in small ticks after a quiet spell. OnHit, subscribed while the component is
 * enabled, restarts the wait that Update measures, and nothing heals while the fight is stopped.
 */
#include "battle/HealNotHit.h"

#include "battle/BattleUnit.h"
#include "battle/DamageTaker.h"
#include "battle/UiManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/text/Rounding.h"

namespace {
constexpr float kQuietSeconds = 2.0f;
constexpr float kTickSeconds = 0.1f;
constexpr double kShare = 0.02;
}  // namespace

void HealNotHit::Awake() {
    if (!damageTaker) damageTaker = GetComponent<DamageTaker>();
}

void HealNotHit::OnEnable() {
    if (DamageTaker* taker = damageTaker.Get()) taker->OnHit += Engine::Event<>::Handler(this, &HealNotHit::OnHit);
}

void HealNotHit::OnDisable() {
    if (DamageTaker* taker = damageTaker.Get()) taker->OnHit.RemoveOwner(this);
}

void HealNotHit::OnHit() {
    tick = 0;
    _lastHit = static_cast<float>(Engine::Time::Now());
    // Lets the next stretch of healing clear the mark again.
    _healStarted = false;
}

void HealNotHit::Update() {
    DamageTaker* taker = damageTaker.Get();
    if (!taker || UiManager::isFightStopped) return;
    if (!(static_cast<float>(Engine::Time::Now()) - _lastHit > kQuietSeconds) || !taker->NeedHeal()) return;
    tick += Engine::Time::DeltaTime();
    if (tick < kTickSeconds) return;
    if (!_healStarted) {
        _healStarted = true;
        if (BattleUnit* unit = BattleUnit::Of(&gameObject())) unit->SetMark(false);
    }
    // A maximum of 130 gives 2.6, so 3 points a tick.
    taker->TakeDamage(-static_cast<int>(Engine::RoundHalfToEven(taker->hitpoints * kShare)));
    // The excess over 0.1 s is dropped, so a long frame still heals once.
    tick = 0;
}
