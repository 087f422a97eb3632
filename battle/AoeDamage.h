#pragma once

#include "battle/AreaBlast.h"

class IBullet;

// Area damage: each allowed collider's unit takes ceil(aoeDamageRate x the
// projectile's damage) when the projectile is destroyed in play.
class AoeDamage : public AreaBlast {
public:
    AoeDamage() { radius = 0.3f; }
    float aoeDamageRate = 1;
    std::string explosion;
    float explosionDuration = 1;
    IBullet* bullet = nullptr;

    void Awake() override;

protected:
    void Hit(Engine::Collider2D& other) override;
    const std::string& ExplosionTemplate() const override { return explosion; }
    float ExplosionDuration() const override { return explosionDuration; }
};
