#pragma once

#include "battle/AiFeature.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace Engine {
class Animator;
class CircleCollider2D;
}  // namespace Engine

// Heals every hurt allowed unit in a circle once per cooldown (the first heal
// at the first step) and plays "special" when anybody was healed. The circle
// is radius's collider radius times the feature's horizontal scale.
class AoeHeal : public AiFeature {
public:
    int healAmount = 1;
    Engine::Ref<Engine::CircleCollider2D> radius;
    float cooldown = 3;
    std::string healVisualPrefab;
    float healVisualDuration = 1;
    std::vector<std::string> tags;
    float cooldownCounter = 0;
    Engine::Ref<Engine::Animator> anim;

    void Start() override;
    void FixedUpdate() override;
};
