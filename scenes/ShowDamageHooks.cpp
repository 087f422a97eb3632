#include "scenes/ShowDamageHooks.h"

#include "battle/BattleHooks.h"
#include "castle/ShowDamage.h"

#include <string>

void InstallShowDamageHooks() {
    BattleHooks::Get().showDamage = [](Engine::Vector3 at, float damage) {
        if (ShowDamage* show = ShowDamage::instance()) show->Show(at, damage);
    };
    BattleHooks::Get().showReward = [](Engine::Vector2 at, int coins, const std::string& item, bool feedback) {
        if (ShowDamage* show = ShowDamage::instance()) show->ShowReward(at, coins, item, feedback);
    };
}
