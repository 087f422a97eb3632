/*
 * Builds the wheel panel under `ui` and its HUD icon under `tickets`, both tied to the same
 * RouletteControl. The prize table is read first, because the number of slots on the rim follows
 * from it. Both root objects stay inactive while components are added and references filled in,
 * and are switched on at the very end. The panel's visible part is a separate child that stays
 * hidden after the build.
 */
#include "meta/WheelOfFortuneBuilder.h"

#include "meta/HPWheelOfFortune.h"
#include "meta/WheelOfFortuneIcon.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/ui/UIHandler.h"
#include "shell/ui/UiBuilder.h"

#include <string>

namespace {

// Anchors are fractions of the parent, with y = 1 at the top edge, so negative y offsets from kTop
// and kTopRight lead downwards.
constexpr Engine::Vector2 kCentre{0.5f, 0.5f};
constexpr Engine::Vector2 kTop{0.5f, 1};
constexpr Engine::Vector2 kTopRight{1, 1};
constexpr float kTitleFont = 80, kSlotFont = 40, kBoardFont = 46, kInfoFont = 40, kButtonFont = 52, kCaptionFont = 34;
constexpr Engine::Vector2 kTitlePos{0, -100};
constexpr Engine::Vector2 kWheelPos{0, 200};
constexpr Engine::Vector2 kWheelSize{860, 860};
// The disc is 860 wide, a radius of 430. A slot picture 180 wide centred 285 out reaches 285 + 90
// = 375, which stays inside the edge.
constexpr float kRimRadius = 285;
constexpr Engine::Vector2 kSlotSize{180, 180};
constexpr Engine::Vector2 kBoardPos{0, -340};
constexpr Engine::Vector2 kBoardSize{940, 200};
constexpr Engine::Vector2 kInfoPos{0, -480};
constexpr Engine::Vector2 kButtonPos{0, -640};
constexpr Engine::Vector2 kButtonSize{480, 150};
constexpr Engine::Vector2 kCloseSize{120, 120};
constexpr Engine::Vector2 kClosePos{-40, -170};
constexpr Engine::Vector2 kIconPos{-30, -1080};
constexpr Engine::Vector2 kIconSize{150, 150};
const Engine::Color kGold = Engine::Color::FromHex("#FFD400");

// Every button made here gets the same place and size, so the panel must show no more than one of
// them at a time.
Engine::Button* SpinButton(Engine::GameObject& parent, const std::string& name, const Engine::Sprite& look,
                           const std::string& caption) {
    HButton* b = UiBuilder::Button(parent, name, {look, "", "button_pressed", "", kButtonFont}, kCentre, kButtonPos,
                                   kButtonSize);
    b->SetLabel(caption, HFontStyle::WHITE);
    return b->_button.Get();
}

}  // namespace

namespace WheelOfFortuneBuilder {

HPWheelOfFortune* Build(Engine::GameObject& ui, UIHandler& host, Engine::GameObject& tickets) {
    using namespace UiBuilder;
    Engine::GameObject* root = Fill(ui, "HPWheelOfFortune");
    root->SetActive(false);
    root->AddComponent<Engine::Animator>("WheelPanel");
    auto* panel = root->AddComponent<HPWheelOfFortune>();
    panel->_fortuneData = WheelOfFortuneData::Read("WheelOfFortune");
    panel->_chestStore = ChestStore::Authored();
    panel->_playReward = root->AddComponent<PlayReward>();
    panel->_playReward->nameRewardVideo = HPWheelOfFortune::kPlacement;

    Engine::GameObject* content = Fill(*root, "Content");
    panel->_content = content;
    content->AddComponent<Engine::Image>()->SetSprite("overlay_dim");
    Label(*content, "Title", "Wheel of Fortune", kTitleFont, kTop, kTitlePos, {1000, 120}, kGold);

    Engine::GameObject* wheel = Node(*content, "Roulette", kCentre, kWheelPos, kWheelSize);
    wheel->AddComponent<Engine::Image>()->SetSprite("wheel/disc");
    auto* roulette = wheel->AddComponent<RouletteControl>();
    roulette->animator = wheel->AddComponent<Engine::Animator>("Roulette");
    // The slots hang on the rim and not on the disc object itself: the roulette turns the rim,
    // while the hub and pointer, children of the disc, stay still.
    Engine::GameObject* rim = Fill(*wheel, "Rim");
    roulette->rectTransformRoulette = &Engine::RectTransform::Of(*rim);
    roulette->rimRadius = kRimRadius;
    roulette->countSlots = static_cast<int>(panel->_fortuneData._itemsFortune.size());
    // Slot i of `_items` belongs to entry i of `_itemsFortune`, so the two lists must keep the
    // same order and length. The pictures and texts start empty, all at the rim's centre.
    for (size_t i = 0; i < panel->_fortuneData._itemsFortune.size(); ++i) {
        Engine::Image* slot = Picture(*rim, "Slot" + std::to_string(i), "", kCentre, {0, 0}, kSlotSize);
        slot->preserveAspect = true;
        slot->raycastTarget = false;
        Label(slot->gameObject(), "Text", "", kSlotFont, kCentre, {0, -110}, {240, 56});
        panel->_items.emplace_back(slot->gameObject().AddComponent<ItemFortune>());
    }
    Picture(*wheel, "Hub", "wheel/hub", kCentre, {0, 0}, {200, 200})->raycastTarget = false;
    Picture(*wheel, "Pointer", "wheel/pointer", kTop, {0, 50}, {110, 110})->raycastTarget = false;
    panel->_rouletteControll = roulette;

    Engine::GameObject* board = Node(*content, "Board", kCentre, kBoardPos, kBoardSize);
    board->AddComponent<Engine::Image>()->SetSprite("panel_dark");
    // Leaves a margin inside the board: 940 x 200 less 40 x 20 gives a text area of 900 x 180.
    panel->_description =
        Label(*board, "Description", "", kBoardFont, kCentre, {0, 0}, kBoardSize - Engine::Vector2{40, 20});
    panel->_labelInfo = Label(*content, "Info", "", kInfoFont, kCentre, kInfoPos, {1000, 70});

    panel->_btnFree = SpinButton(*content, "ButtonFree", "button_green", "Spin for free");
    panel->_btnAds = SpinButton(*content, "ButtonADS", "button_green", "Watch AD");
    // The 5 in this caption is plain text, while the amount charged is
    // HPWheelOfFortune::kSpinPrice; a change of price has to be made in both places.
    panel->_btnBuy = SpinButton(*content, "ButtonBuy", "button_blue", "Spin for 5<sprite=\"icons_currency\" index=6>");
    panel->_btnGetReward = SpinButton(*content, "ButtonGetReward", "button_yellow", "Get reward");
    HButton* close =
        Button(*content, "ButtonClose", {"button_close", "", "button_close", "", 60}, kTopRight, kClosePos, kCloseSize);
    panel->_btnClose = close->_button.Get();
    // Only the content is hidden. The root with the panel component is switched on below, so the
    // panel is active without being seen.
    content->SetActive(false);
    host._panels.emplace_back(panel);

    // The component sits on this root and the picture on a child, so hiding the picture does not
    // stop the icon's Update, which handles the change of day.
    Engine::GameObject* iconRoot = Node(tickets, "WheelOfFortune", kTopRight, kIconPos, kIconSize);
    iconRoot->SetActive(false);
    auto* icon = iconRoot->AddComponent<WheelOfFortuneIcon>();
    Engine::Image* picture = Picture(*iconRoot, "Icon", "wheel/icon", kCentre, {0, 0}, kIconSize);
    icon->_icon = &picture->gameObject();
    icon->_button = picture->gameObject().AddComponent<Engine::Button>();
    // Anchored at the picture's top, the offset of -150 - 4 = -154 puts the caption just under it.
    icon->_caption = Label(picture->gameObject(), "Caption", "", kCaptionFont, kTop, {0, -kIconSize.y - 4}, {220, 48});
    icon->_rouletteControll = roulette;
    // The icon's Awake reads `_button` and `_rouletteControll` once, to subscribe to them, so both
    // must be set before it runs.
    root->SetActive(true);
    iconRoot->SetActive(true);
    return panel;
}

}  // namespace WheelOfFortuneBuilder
