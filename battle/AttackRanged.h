#pragma once

#include "battle/Attack.h"
#include "platform/core/Ref.h"

namespace Engine {
class ArmatureComponent;
class Transform;
}  // namespace Engine

// The shot: plays the attack animation, waits fireDelay and, if the target
// is still there, creates the projectile at firePoint and fires it.
class AttackRanged : public CooldownAttack {
public:
    std::string arrowPrefab;
    Engine::Ref<Engine::GameObject> firePoint;
    Engine::Ref<Engine::ArmatureComponent> _armatureComponent;
    std::string animName = "attack";

    void Fire(Engine::GameObject* target) override;
    void Fire(Engine::GameObject* target, const std::string& projectileTemplate);

private:
    Engine::Routine FireRoutine(Engine::Ref<Engine::GameObject> target, std::string projectileTemplate);
};
