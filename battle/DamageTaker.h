#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <string>

namespace Engine {
class ArmatureComponent;
class Transform;
}  // namespace Engine
class HealthBar;

// The hit points of a unit and all that follows from a hit: the health bars,
// a monster's damage number and waking attack zone, and death with its
// rewards and hut bookkeeping. Damage above 0 hurts (only while switched on);
// 0 or less heals, even when switched off. After the killing hit `die` stays
// set and further damage and healing are ignored.
class DamageTaker : public Engine::Component {
public:
    Engine::Event<> OnHit;
    Engine::Event<> OnDie;
    int expForHit = 1;
    int hitpoints = 1;
    int coinsReward = 850;
    std::string itemReward;
    int currentHitpoints = 0;
    Engine::Ref<Engine::GameObject> healthBar;
    bool isTrigger = false;
    Engine::AudioClipPtr dieSfx;
    float originHealthBarWidth = 1;
    Engine::Ref<HealthBar> _healthBar;
    std::string _deathAnimName = "death";
    bool die = false;
    Engine::Ref<Engine::ArmatureComponent> _armatureComponent;
    float hitFlashTime = 0.2f;

    void TakeDamage(int damage);
    void SetCurrentHp(int value);
    void SetMaxHp(int value);
    bool NeedHeal() const { return currentHitpoints < hitpoints; }
    void Die(bool playAnimation);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void RefreshSimpleBar();
    void PayMonsterKill();
    Engine::Routine DeathRoutine(bool playAnimation);
};
