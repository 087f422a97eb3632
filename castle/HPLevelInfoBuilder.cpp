#include "castle/HPLevelInfoBuilder.h"

#include "castle/HPLevelInfo.h"
#include "castle/WalletCounters.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ArmatureFactory.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIArmature.h"
#include "shell/ui/PanelStateLook.h"
#include "shell/ui/UIHandler.h"
#include "shell/ui/UiBuilder.h"

namespace {

constexpr Engine::Vector2 kTop{0.5f, 1};
constexpr Engine::Vector2 kBarSize{1080, 160};
constexpr Engine::Vector2 kCounterBackPos{-10, 0};
constexpr Engine::Vector2 kCounterBackSize{380, 100};
constexpr Engine::Vector2 kPlusPos{290, 0};  // right of the amount
constexpr Engine::Vector2 kPlusSize{72, 72};
constexpr Engine::Vector2 kFlyOrigin{44, 0};  // the middle of the counter's icon
constexpr const char* kFlyDataSet = "RewardFly";
constexpr float kFigureScale = 100.0f;          // figure units are canvas units
constexpr Engine::Vector2 kTicketPos{0, -200};  // under the bar, between the counters and the pause button
constexpr Engine::Vector2 kTicketSize{150, 96};

// The counter's back and its "+" at its right end; the counter's label is
// the one its fly effect pulses.
Engine::Button* PlusOn(Engine::GameObject& counter, const char* name) {
    Engine::Image* back =
        UiBuilder::Picture(counter, "Back", "hud/counter", {0, 0.5f}, kCounterBackPos, kCounterBackSize);
    back->raycastTarget = false;
    back->transform().SetSiblingIndex(0);
    HButton* plus =
        UiBuilder::Button(counter, name, {"hud/plus", "", "hud/plus", "", 40}, {0, 0.5f}, kPlusPos, kPlusSize);
    return plus->_button.Get();
}

// The counter's fly effect: a figure whose origin is the centre of the
// counter's icon, idle and inactive until it plays "reward_fly".
Engine::GameObject* FlyEffect(Engine::GameObject& counter, const char* name, const char* armature) {
    Engine::ArmatureFactory::Shared().LoadDataSet(kFlyDataSet);
    Engine::GameObject* fly = UiBuilder::Node(counter, name, {0, 0.5f}, kFlyOrigin, {0, 0});
    fly->transform().SetLocalScale({kFigureScale, kFigureScale, 1});
    Engine::UIArmature::Build(armature, kFlyDataSet, *fly)->raycastTarget = false;
    fly->SetActive(false);
    return fly;
}

Engine::RectTransform* Amount(Engine::GameObject& counter) {
    Engine::Transform* label = counter.transform().Find("Amount");
    return label ? label->gameObject().GetComponent<Engine::RectTransform>() : nullptr;
}

}  // namespace

HPLevelInfo* BuildHPLevelInfo(Engine::GameObject& uiRoot, UIHandler& host, Engine::GameObject& pauseButton) {
    Engine::GameObject* root = UiBuilder::Node(uiRoot, "HPLevelInfo", kTop, {0, 0}, kBarSize);
    root->SetActive(false);  // the panel wakes with its fields set
    root->AddComponent<Engine::CanvasGroup>();
    root->AddComponent<Engine::Animator>("Panel");
    root->AddComponent<PanelStateLook>();
    auto* panel = root->AddComponent<HPLevelInfo>();

    Engine::GameObject* buttons = UiBuilder::Fill(*root, "Buttons");
    panel->_btnsCanvasGroup = buttons->AddComponent<Engine::CanvasGroup>();
    AddWalletCounters(*buttons);
    Engine::GameObject* coins = &buttons->transform().Find("Coins")->gameObject();
    Engine::GameObject* gems = &buttons->transform().Find("Gems")->gameObject();
    panel->_btnAddCoin = PlusOn(*coins, "AddCoin");
    panel->_btnAddGems = PlusOn(*gems, "AddGems");
    panel->_labelSoft = Amount(*coins);
    panel->_labelHard = Amount(*gems);
    panel->_vfxSoft = FlyEffect(*coins, "VfxSoft", "CoinFly");
    panel->_vfxHard = FlyEffect(*gems, "VfxHard", "GemFly");

    // The ticket itself comes with the shop; its place keeps the alpha.
    Engine::GameObject* ticket = UiBuilder::Node(*root, "TicketBonusGameSpeed", kTop, kTicketPos, kTicketSize);
    auto* ticketGroup = ticket->AddComponent<Engine::CanvasGroup>();
    ticketGroup->alpha = 0;
    ticketGroup->interactable = ticketGroup->blocksRaycasts = false;
    panel->_ticketBonusGameSpeed = ticket;

    Engine::GameObject* other = UiBuilder::Fill(*root, "OtherGroup");
    pauseButton.transform().SetParent(&other->transform(), false);
    panel->_otherGroup = other;
    host._panels.emplace_back(panel);
    root->SetActive(true);
    return panel;
}
