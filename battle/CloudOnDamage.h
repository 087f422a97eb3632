#pragma once

#include "platform/core/Component.h"

#include <string>
#include <vector>

// On a surviving hit (the taker's "OnDamage"), clouds the allowed units
// around for `duration` seconds, then recovers for `cooldown` seconds;
// further hits while clouding or recovering are ignored.
class CloudOnDamage : public Engine::Component {
public:
    float duration = 3;
    float cooldown = 5;
    float radius = 1;
    std::string cloudPrefab;
    std::string exhaustFX;
    std::vector<std::string> tags;
    int myState = 0;  // 0 ready, 1 clouding, 2 recovering
    float counter = 0;

    void OnDamage();
    void OnMessage(std::string_view name, const std::any& arg) override;
    void Update() override;
};
