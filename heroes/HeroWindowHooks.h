#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <functional>
#include <string>

namespace Engine {
class Transform;
}

// What the hero windows (card, level-up, training, class change) need of the
// castle's wallets and of the tutorial. The level scene adds it to its window
// host's object and fills it, so it goes with the scene; the windows, built
// under the host, find it among their parents. An empty wallet hook refuses
// (nothing is spent); the tutorial slots stay empty until the tutorial fills
// them.
class HeroWindowHooks : public Engine::Component {
public:
    // Take the amount from the scene's coin or gem wallet; false when short.
    std::function<bool(int amount)> spendCoins, spendGems;
    // A spawn request for a saved hero on the scene's signal bus; empty asks
    // the hero factory directly.
    std::function<void(const std::string& heroName)> spawnHero;
    // Tutorial steps: the hand over the card's equipment, the hand over the
    // level-up button, the level-up click and the older training panel's merge.
    std::function<void(Engine::Transform*anchor)> showHandItem, upgradeXp;
    std::function<void()> upgradeClick, mergeClick;
    // A new tutorial hand under `parent` (hidden or shown), or nullptr; the
    // older training panel points with it while the merge step is open.
    std::function<Engine::GameObject*(Engine::Transform& parent)> tutorHand;

    // The hooks of the host above `c`, or nullptr.
    static HeroWindowHooks* Above(const Engine::Component& c) {
        return c.gameObject().GetComponentInParent<HeroWindowHooks>();
    }
};
