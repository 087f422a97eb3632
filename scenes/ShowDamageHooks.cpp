#include "scenes/ShowDamageHooks.h"

#include "battle/BattleHooks.h"
#include "castle/CastleHooks.h"
#include "castle/ShowDamage.h"
#include "meta/HWFeedback.h"
#include "platform/core/GameObject.h"

#include <string>

void InstallShowDamageHooks() {
    BattleHooks::Get().showDamage = [](Engine::Vector3 at, float damage) {
        if (ShowDamage* show = ShowDamage::instance()) show->Show(at, damage);
    };
    BattleHooks::Get().showReward = [](Engine::Vector2 at, int coins, const std::string& item, bool feedback) {
        if (ShowDamage* show = ShowDamage::instance()) show->ShowReward(at, coins, item, feedback);
    };
    auto markPopup = [](Engine::GameObject& popup) {
        if (auto* feedback = popup.GetComponent<HWFeedback>()) feedback->TriggerInterOnHide();
    };
    BattleHooks::Get().feedbackTriggerInterOnHide = markPopup;
    CastleHooks::Get().feedbackTriggerInterOnHide = markPopup;
}
