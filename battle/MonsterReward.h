#pragma once

#include "platform/anim/ArmatureComponent.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

// A collectable reward on the map. Collecting adds its item to the inventory
// (flying the icon to the hero button), plays "3" and removes the reward a
// second later; its collider goes off so it cannot be taken twice. The coins
// ride along and are not paid by it.
class MonsterReward : public Engine::Component {
public:
    Engine::Ref<Engine::ArmatureComponent> _armatureComponent;
    int CoinsCount = 0;
    std::string ItemReward;

    void GetReward();
    void Destroy();
};
