#pragma once

#include "battle/AreaBlast.h"

// Area effect: each allowed collider's unit gets the timed effect when the
// projectile is destroyed in play.
class AoeEffect : public AreaBlast {
public:
    std::string effectName;
    float modifier = 1;
    float duration = 3;
    std::string explosionFx;
    float explosionFxDuration = 1;
    std::string effectFx;

protected:
    void Hit(Engine::Collider2D& other) override;
    const std::string& ExplosionTemplate() const override { return explosionFx; }
    float ExplosionDuration() const override { return explosionFxDuration; }
};
