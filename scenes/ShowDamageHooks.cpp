/*
 * Fills the hook slots of the battle, hut and castle code with lambdas that look up the damage
 * display at call time, so the hooks can be installed before that display exists, and a call
 * without one does nothing.
 */
#include "scenes/ShowDamageHooks.h"

#include "battle/BattleHooks.h"
#include "battle/HutHooks.h"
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
    HutHooks::Get().flyItem = [](const std::string& item, Engine::GameObject& from) {
        if (ShowDamage* show = ShowDamage::instance()) show->FlyObject(from.transform().position(), item);
    };
    // One lambda serves both battle and castle popups; a popup without the feedback component is
    // left alone.
    auto markPopup = [](Engine::GameObject& popup) {
        if (auto* feedback = popup.GetComponent<HWFeedback>()) feedback->TriggerInterOnHide();
    };
    BattleHooks::Get().feedbackTriggerInterOnHide = markPopup;
    CastleHooks::Get().feedbackTriggerInterOnHide = markPopup;
}
