#pragma once

#include "battle/Attack.h"
#include "platform/core/Ref.h"

// The close-range blow: plays the swing, waits fireDelay and damages the
// target if it is still there (a hero's blow times its multiplier).
class AttackMelee : public CooldownAttack {
public:
    std::string _attackName = "attack";

    void Fire(Engine::GameObject* target) override;

private:
    Engine::Routine FireRoutine(Engine::Ref<Engine::GameObject> target);
};
