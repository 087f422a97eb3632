#pragma once

#include "battle/BulletFlight.h"
#include "battle/IBullet.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRenderer.h"

#include <string>
#include <vector>

// The bolt: aims past its target by penetrationRatio of the distance, damages
// every allowed unit whose collider it enters on the way and vanishes on
// arrival.
class BulletBold : public Engine::Component, public IBullet {
public:
    int damage = 1;
    float lifeTime = 3;
    float speed = 3;
    float speedUpOverTime = 0.5f;
    float hitDistance = 0.2f;
    float ballisticOffset = 0.1f;
    float penetrationRatio = 0.3f;
    std::vector<std::string> tags;  // empty: every tag
    Engine::Ref<Engine::GameObject> target;
    Engine::Ref<Engine::SpriteRenderer> sprite;

    void SetDamage(int value) override { damage = value; }
    int GetDamage() const override { return damage; }
    void Fire(Engine::GameObject* aim) override;

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;

    const BulletFlight& Flight() const { return flight_; }

private:
    Engine::Vector2 PenetrationPoint(Engine::Vector2 at) const;
    BulletFlight flight_;
    bool fired_ = false;
};
