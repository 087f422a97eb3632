#pragma once

#include "platform/core/Math.h"

namespace Engine {
class GameObject;
}

#include <functional>
#include <string>

// What the battle needs of the subsystems above it, held by the level scene
// (Engine::SceneHeld) and filled by its builder: damage numbers, kill rewards
// and the reward popup's interstitial mark (castle, meta). The stopped-fight
// flag and the boss explosion are left empty until the play-on work turns
// them into a plain call and an event. Each empty hook does nothing (or
// answers false).
struct BattleHooks {
    std::function<void(Engine::Vector3 position, float damage)> showDamage;
    std::function<void(Engine::Vector2 position, int coins, const std::string& itemReward, bool showFeedback)>
        showReward;
    std::function<bool()> isFightStopped;
    // The boss level's explosion at the boss's place.
    std::function<void(Engine::Vector2 position)> bossExplosion;
    // HWFeedback.TriggerInterOnHide of a popup just opened.
    std::function<void(Engine::GameObject& popup)> feedbackTriggerInterOnHide;

    static BattleHooks& Get();
    // Empties every hook (scene teardown, tests).
    static void Reset();

    static bool FightStopped();
    static void ShowDamage(Engine::Vector3 position, float damage);
    static void ShowReward(Engine::Vector2 position, int coins, const std::string& itemReward, bool showFeedback);
};
