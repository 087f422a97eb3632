#pragma once

#include "battle/BulletFlight.h"
#include "battle/IBullet.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRenderer.h"

// The arrow: flies an accelerating arc to its target, hits it on arrival and
// then lies still until its life time ends. A target gone in flight leaves
// the last aim point; the arrow lands there and deals nothing.
class BulletArrow : public Engine::Component, public IBullet {
public:
    int damage = 1;
    float lifeTime = 3;
    float speed = 3;
    float speedUpOverTime = 0.5f;
    float hitDistance = 0.2f;
    float ballisticOffset = 0.5f;
    bool freezeRotation = false;
    bool aoeDamageOnly = false;
    Engine::Ref<Engine::GameObject> target;
    Engine::Ref<Engine::SpriteRenderer> sprite;
    bool hit = false;

    void SetDamage(int value) override { damage = value; }
    int GetDamage() const override { return damage; }
    void Fire(Engine::GameObject* aim) override;

    void Awake() override;
    void FixedUpdate() override;

    const BulletFlight& Flight() const { return flight_; }

private:
    BulletFlight flight_;
    bool fired_ = false;
};
