/*
 * Forwards battle events to callbacks kept with the scene and ignores those nobody has filled.
 */
#include "battle/BattleHooks.h"

#include "platform/core/Runtime.h"

BattleHooks& BattleHooks::Get() { return Engine::SceneHeld<BattleHooks>(); }

// Assigns over the held object, so references obtained from Get stay valid.
void BattleHooks::Reset() { Get() = BattleHooks{}; }

void BattleHooks::ShowDamage(Engine::Vector3 position, float damage) {
    if (Get().showDamage) Get().showDamage(position, damage);
}

void BattleHooks::ShowReward(Engine::Vector2 position, int coins, const std::string& itemReward, bool showFeedback) {
    if (Get().showReward) Get().showReward(position, coins, itemReward, showFeedback);
}
