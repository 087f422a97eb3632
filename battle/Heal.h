#pragma once

#include "battle/AiFeature.h"

#include <string>
#include <vector>

// The touch heal: heals at most one hurt allowed unit staying in the
// feature's own trigger zone per cooldown; the cooldown starts full.
class Heal : public AiFeature {
public:
    int healAmount = 1;
    float cooldown = 3;
    std::string healVisualPrefab;
    float healVisualDuration = 1;
    std::vector<std::string> tags;
    float cooldownCounter = 0;

    void Start() override { cooldownCounter = cooldown; }
    void FixedUpdate() override;
    void OnTriggerStay2D(Engine::Collider2D& other) override;
};
