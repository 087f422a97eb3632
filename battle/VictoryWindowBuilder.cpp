/*
 * Builds the victory window in code and connects it to a new VictoryController. Build makes the
 * objects from the outside in, stores those that EndLevel later fills or switches in the
 * controller's fields, and ties the two buttons to its methods. The controller sits on the outer
 * object and the window is its child, so hiding the window leaves the controller running. The
 * UIHandler must exist before Build is called, because the controller looks it up in Awake.
 */
#include "battle/VictoryWindowBuilder.h"

#include "battle/VictoryController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "shell/ui/UIHandler.h"
#include "shell/ui/UiBuilder.h"

namespace VictoryWindowBuilder {

namespace {
// Positions are offsets from the anchor given with each element, with y growing upward: those
// anchored to the top of the panel are negative, while the Next button is anchored to the bottom
// and positive.
constexpr Engine::Vector2 kPanelSize{940, 1280};
constexpr Engine::Vector2 kTitlePos{0, -50};
constexpr Engine::Vector2 kTitleSize{880, 160};
constexpr float kTitleFont = 120;
constexpr Engine::Vector2 kRewardPos{0, -220};
constexpr Engine::Vector2 kTextSize{880, 90};
constexpr float kTextFont = 64;
constexpr Engine::Vector2 kItemsPos{0, -320};
constexpr Engine::Vector2 kItemsSize{880, 260};
constexpr float kItemsSpacing = 40;
constexpr Engine::Vector2 kBonusTextPos{0, -620};
constexpr float kBonusFont = 54;
constexpr Engine::Vector2 kBonusCellPos{-190, -730};
constexpr Engine::Vector2 kAdvertPos{170, -775};
constexpr Engine::Vector2 kAdvertSize{400, 150};
constexpr Engine::Vector2 kNextPos{0, 70};
constexpr Engine::Vector2 kNextSize{560, 160};
constexpr float kButtonFont = 72;
// Dark text on the light window background.
constexpr Engine::Color kTitleColor = Engine::Color::FromRgba8(0x8C, 0x4A, 0x12);
constexpr Engine::Color kTextColor = Engine::Color::FromRgba8(0x3A, 0x2A, 0x1A);
}  // namespace

VictoryController* Build(Engine::GameObject& uiRoot) {
    using namespace UiBuilder;
    Engine::GameObject* root = Fill(uiRoot, "Victory");
    auto* victory = root->AddComponent<VictoryController>();
    Engine::GameObject* window = Fill(*root, "VictoryWindow");
    victory->window = window;
    Fill(*window, "Dim")->AddComponent<Engine::Image>()->SetSprite("overlay_dim");
    Engine::GameObject* panel = Node(*window, "Panel", {0.5f, 0.5f}, {0, 0}, kPanelSize);
    panel->AddComponent<Engine::Image>()->SetSprite("window_background");
    Label(*panel, "Title", "Victory!", kTitleFont, {0.5f, 1}, kTitlePos, kTitleSize, kTitleColor);
    // Covers the same area as the Rewards group below; EndLevel switches one on and the other off.
    Engine::GameObject* cleared = Fill(*panel, "NoRewards");
    Label(*cleared, "ClearedText", "The road to the next level is open", kBonusFont, {0.5f, 0.5f}, {0, 80}, kTextSize,
          kTextColor);
    victory->noRewardsGroup = cleared;
    // Everything about the items, hidden when the level pays none.
    Engine::GameObject* rewards = Fill(*panel, "Rewards");
    victory->rewardsGroup = rewards;
    Label(*rewards, "RewardText", "Your reward", kTextFont, {0.5f, 1}, kRewardPos, kTextSize, kTextColor);

    Engine::GameObject* items = Node(*rewards, "Items", {0.5f, 1}, kItemsPos, kItemsSize);
    // Spreads out the cells that EndLevel adds, which would otherwise lie on one another at the
    // centre. Three cells take 3 * 233 + 2 * 40 = 779 of the 880 units; a fourth would not fit.
    auto* row = items->AddComponent<Engine::HorizontalLayoutGroup>();
    row->spacing = kItemsSpacing;
    row->childAlignment = Engine::TextAnchorAlign::MiddleCenter;
    victory->itemsParent = items;

    Label(*rewards, "BonusText", "Watch an ad for a second item", kBonusFont, {0.5f, 1}, kBonusTextPos, kTextSize,
          kTextColor);
    const Engine::Vector2 cell{VictoryController::kCellSize, VictoryController::kCellSize};
    Engine::Image* bonus = Picture(*rewards, "BonusItem", "item_cell_empty", {0.5f, 1}, kBonusCellPos, cell);
    // Has to stay the first child of the bonus cell, as EndLevel sets the item picture on child 0.
    Picture(bonus->gameObject(), "Item", {}, {0.5f, 0.5f}, {0, 0}, cell);
    victory->imageAdsReward = bonus;

    // A child of the Rewards group, so it disappears with it, while Next is on the panel and can
    // be pressed with or without rewards.
    HButton* advert = Button(*rewards, "WatchAd", {"button_yellow", "", "button_pressed", "Watch ad", kBonusFont},
                             {0.5f, 1}, kAdvertPos, kAdvertSize);
    advert->SetLabel("Watch ad", HFontStyle::WHITE);
    if (advert->_button) advert->_button->onClick += Engine::Delegate<>(victory, &VictoryController::PlayBonusAdvert);
    victory->advertButton = &advert->gameObject();

    HButton* next = Button(*panel, "Next", {"button_green", "", "button_pressed", "Next", kButtonFont}, {0.5f, 0},
                           kNextPos, kNextSize);
    next->SetLabel("Next", HFontStyle::WHITE);
    if (next->_button) next->_button->onClick += Engine::Delegate<>(victory, &VictoryController::Next);

    // Stays hidden until EndLevel has filled it.
    window->SetActive(false);
#if WICKER_DEV_TOOLS
    // Looks the controller up at the moment of use instead of capturing this one, since the hook
    // can outlive the level that set it.
    UIHandler::Hooks().devVictory = [](UIHandler&) {
        if (VictoryController* live = VictoryController::instance.Get()) live->ShowEndWindow();
    };
#endif
    return victory;
}

}  // namespace VictoryWindowBuilder
