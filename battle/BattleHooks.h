#pragma once

#include "platform/core/Math.h"

namespace Engine {
class GameObject;
}

#include <functional>
#include <string>

// What the battle needs of the subsystems above it, held by the level scene
// (Engine::SceneHeld) and filled by its builder: damage numbers, kill rewards
// (castle) and the reward popup's interstitial mark (meta). Each empty hook
// does nothing.
struct BattleHooks {
    std::function<void(Engine::Vector3 position, float damage)> showDamage;
    std::function<void(Engine::Vector2 position, int coins, const std::string& itemReward, bool showFeedback)>
        showReward;
    // HWFeedback.TriggerInterOnHide of a popup just opened.
    std::function<void(Engine::GameObject& popup)> feedbackTriggerInterOnHide;

    static BattleHooks& Get();
    // Empties every hook (scene teardown, tests).
    static void Reset();

    static void ShowDamage(Engine::Vector3 position, float damage);
    static void ShowReward(Engine::Vector2 position, int coins, const std::string& itemReward, bool showFeedback);
};
