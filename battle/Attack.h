#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace Engine {
class Animator;
class GameObject;
}  // namespace Engine

// A unit's attack: the attack state tries it once per physics step while the
// target stays in the zone; the cooldown decides whether a try starts a blow.
// The base attacks nothing.
class Attack : public Engine::Component {
public:
    int damage = 1;
    float cooldown = 1;
    float fireDelay = 0;
    Engine::AudioClipPtr sfx;

    virtual void TryAttack(Engine::GameObject* target);
    virtual void TryAttack(const std::vector<Engine::GameObject*>& targets);
    virtual void Fire(Engine::GameObject* target);

    // The first attack on the unit or its children.
    static Attack* Of(const Engine::GameObject& unit);
};

// The cooldown both real attacks share: ready at creation, spent by a try
// that starts a blow (one blow per target for a sequence), refilled every
// fixed step at the game-speed factor.
class CooldownAttack : public Attack {
public:
    Engine::Ref<Engine::Animator> anim;
    float cooldownCounter = 0;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void TryAttack(Engine::GameObject* target) override;
    void TryAttack(const std::vector<Engine::GameObject*>& targets) override;
};
