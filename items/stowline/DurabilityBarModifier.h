#pragma once

#include "items/stowline/BaseUIModifier.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/render/Color.h"

#include <utility>
#include <vector>

namespace Stowline {

// Durability bars over slot views: each entry pairs a slot index with a bar
// object whose image material gets "_FillAmount" (durability / maximum) and
// "_BackGroundColor". A bar whose slot has no item with durability is
// destroyed. Entries are added by the game; the package adds none.
class DurabilityBarModifier : public BaseUIModifier {
public:
    Engine::Color BackgroundColor;
    float percentageX = 100, percentageY = 10;
    Engine::Vector2 offset;
    std::vector<std::pair<int, Engine::Ref<Engine::GameObject>>> gos;

    void LateUpdate() override;
};

}  // namespace Stowline
