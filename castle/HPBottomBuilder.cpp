/*
 * Builds the bar's object tree in code and ties it to an HPBottom component. The root stays
 * inactive while the two button sets, the marks and the tutorial hands are made and stored in the
 * panel's fields; activating it at the end lets the panel wake and attach its remaining handlers.
 * Small helpers make one piece each, and the decorative pictures ignore raycasts so that taps go
 * to the buttons.
 */
#include "castle/HPBottomBuilder.h"

#include "castle/HPBottom.h"
#include "heroes/BossHeads.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shell/ui/HButtonMessage.h"
#include "shell/ui/PanelStateLook.h"
#include "shell/ui/UIHandler.h"
#include "shell/ui/UiBuilder.h"

namespace {

// An anchor in fractions of the parent: the middle of its bottom edge.
constexpr Engine::Vector2 kBottom{0.5f, 0};
constexpr Engine::Vector2 kBarSize{1080, 220};
constexpr Engine::Vector2 kButtonSize{172, 196};
// Six slots of 180 fill the bar's width of 1080 exactly; a button 172 wide leaves a gap of 8 to
// its neighbour.
constexpr float kSlotWidth = 180;
constexpr float kButtonY = 12;
constexpr Engine::Vector2 kIconPos{0, -14};
constexpr Engine::Vector2 kIconSize{104, 104};
constexpr float kCaptionFont = 34;
constexpr Engine::Vector2 kCaptionPos{0, 8};
constexpr Engine::Vector2 kCaptionSize{172, 48};
constexpr Engine::Vector2 kMarkPos{-6, -6};
constexpr Engine::Vector2 kMarkSize{52, 52};
constexpr Engine::Vector2 kArrowPos{0, 40};
constexpr Engine::Vector2 kArrowSize{72, 60};
constexpr Engine::Vector2 kBubblePos{0, 16};
constexpr Engine::Vector2 kBubbleSize{300, 130};
constexpr float kBubbleFont = 38;
constexpr Engine::Vector2 kTutorHandPos{0, 110};
constexpr Engine::Vector2 kTutorHandSize{120, 120};
const Engine::Color kCaptionColor = Engine::Color::White();
const Engine::Color kBubbleText = Engine::Color::FromRgba8(74, 59, 46, 255);

// What differs from one bar button to the next; BarButton supplies the shared layout.
struct Slot {
    const char* name;
    const char* caption;
    const char* icon;
    const char* back;
};
constexpr Slot kShop{"ButtonShop", "Shop", "hud/shop", "button_blue"};
constexpr Slot kHeroes{"ButtonHeroes", "Heroes", "hud/heroes", "button_blue"};
constexpr Slot kCastle{"ButtonCastle", "Castle", "hud/castle", "button_green"};
constexpr Slot kBattle{"ButtonBattle", "Battle", "hud/battle", "button_red"};
constexpr Slot kItems{"ButtonItems", "Items", "hud/items", "button_blue"};
constexpr Slot kTrain{"ButtonTrain", "Train", "hud/train", "button_blue"};
constexpr Slot kQuests{"ButtonQuests", "Quests", "hud/quests", "button_blue"};

// Centres a row of count slots on the bar. For 6 slots, index 0 gives (0 - 2.5) x 180 = -450 and
// index 5 gives 450; for 3 slots the places are -180, 0 and 180. The cast comes before the
// halving, so 5 / 2 stays 2.5.
float SlotX(int index, int count) {
    return (static_cast<float>(index) - static_cast<float>(count - 1) / 2) * kSlotWidth;
}

// A bar button: its back, an icon and a caption under it.
HButton* BarButton(Engine::GameObject& set, const Slot& slot, float x) {
    HButton* button = UiBuilder::Button(set, slot.name, {slot.back, "button_disabled", slot.back, "", kCaptionFont},
                                        kBottom, {x, kButtonY}, kButtonSize);
    Engine::Image* icon = UiBuilder::Picture(button->gameObject(), "Icon", slot.icon, {0.5f, 1}, kIconPos, kIconSize);
    icon->raycastTarget = false;
    if (Engine::TextLabel* label = button->_label.Get()) {
        Engine::RectTransform::Of(label->gameObject()).Place(kBottom, kCaptionPos, kCaptionSize);
        label->SetColor(kCaptionColor);
        label->SetAlignment(Engine::TextAlignment::Center);
    }
    // The stored text and the visible label are set together so that they agree.
    button->_labelText = slot.caption;
    button->SetLabel(slot.caption);
    return button;
}

// The bubble over the training button; its "Show" state pops it.
HButtonMessage* Bubble(HButton& button) {
    Engine::GameObject* root = UiBuilder::Node(button.gameObject(), "Message", {0.5f, 1}, kBubblePos, kBubbleSize);
    // With the pivot on its lower edge, the bubble stands 16 above the button's top and extends
    // upwards from there.
    Engine::RectTransform::Of(*root).SetPivot({0.5f, 0});
    auto* message = root->AddComponent<HButtonMessage>();
    message->_animator = root->AddComponent<Engine::Animator>("ButtonMessage");
    Engine::Image* back = UiBuilder::Picture(*root, "Bubble", "panel", {0.5f, 0.5f}, {0, 0}, kBubbleSize);
    back->raycastTarget = false;
    Engine::TextLabel* text =
        UiBuilder::Label(back->gameObject(), "Text", "", kBubbleFont, {0.5f, 0.5f}, {0, 0}, kBubbleSize, kBubbleText);
    text->SetAlignment(Engine::TextAlignment::Center);
    message->_message = text;
    message->_content = &back->gameObject();
    root->SetActive(false);
    return message;
}

// The tutorial's hand over a button, pointing down at it; hidden until the
// tutorial shows it.
Engine::GameObject* TutorHand(HButton& button, const char* name) {
    // A point without size at the button's top edge; the picture is placed 110 above it.
    Engine::GameObject* hand = UiBuilder::Node(button.gameObject(), name, {0.5f, 1}, {0, 0}, {0, 0});
    UiBuilder::Picture(*hand, "Hand", "tutor/hand_down", {0.5f, 0.5f}, kTutorHandPos, kTutorHandSize)->raycastTarget =
        false;
    hand->SetActive(false);
    return hand;
}

// A null button or handler leaves nothing attached. The delegate points at the panel, which sits
// on the root above these buttons in the same tree.
Engine::Button* Clicks(HButton* button, HPBottom& panel, void (HPBottom::*handler)()) {
    Engine::Button* b = button ? button->_button.Get() : nullptr;
    if (b && handler) b->onClick += Engine::Delegate<>(&panel, handler);
    return b;
}

}  // namespace

HPBottom* BuildHPBottom(Engine::GameObject& uiRoot, UIHandler& host) {
    Engine::GameObject* root = UiBuilder::Node(uiRoot, "HPBottom", kBottom, {0, 0}, kBarSize);
    root->SetActive(false);  // the panel wakes with its fields set
    root->AddComponent<Engine::CanvasGroup>();
    root->AddComponent<Engine::Animator>("Panel");
    root->AddComponent<PanelStateLook>();
    UiBuilder::Picture(*root, "Bar", "hud/bar", {0.5f, 0.5f}, {0, 0}, kBarSize)->raycastTarget = false;
    auto* panel = root->AddComponent<HPBottom>();

    Engine::GameObject* common = UiBuilder::Fill(*root, "ButtonsCommon");
    HButton* shop = BarButton(*common, kShop, SlotX(0, 6));
    HButton* heroes = BarButton(*common, kHeroes, SlotX(1, 6));
    HButton* castle = BarButton(*common, kCastle, SlotX(2, 6));
    // Shares slot 2 with the castle button, so seven buttons fit six places. HPBottom::Interactive
    // shows one of the two and hides the other.
    HButton* battle = BarButton(*common, kBattle, SlotX(2, 6));
    HButton* items = BarButton(*common, kItems, SlotX(3, 6));
    HButton* train = BarButton(*common, kTrain, SlotX(4, 6));
    HButton* quests = BarButton(*common, kQuests, SlotX(5, 6));
    // HPBottom looks these groups up on the buttons; without one, Interactive does nothing and the
    // button could not be hidden.
    castle->gameObject().AddComponent<Engine::CanvasGroup>();
    auto* battleGroup = battle->gameObject().AddComponent<Engine::CanvasGroup>();
    // The battle map first: the battle button hidden and idle.
    battleGroup->alpha = 0;
    battleGroup->interactable = battleGroup->blocksRaycasts = false;
    train->_message = Bubble(*train);
    // Heroes, castle, battle and train are absent here because HPBottom::Awake attaches them
    // through the panel's fields.
    Clicks(shop, *panel, &HPBottom::Shop);
    Clicks(items, *panel, &HPBottom::Items);
    Clicks(quests, *panel, &HPBottom::Quests);

    Engine::GameObject* bossSet = UiBuilder::Fill(*root, "ButtonsBoss");
    Clicks(BarButton(*bossSet, kShop, SlotX(0, 3)), *panel, &HPBottom::Shop);
    // The heroes button of this set needs its handler here, since _btnHeroes refers only to the
    // one in the common set.
    Clicks(BarButton(*bossSet, kHeroes, SlotX(1, 3)), *panel, &HPBottom::Heroes);
    Clicks(BarButton(*bossSet, kItems, SlotX(2, 3)), *panel, &HPBottom::Items);
    // HPBottom::Start turns on the set that suits the level.
    bossSet->SetActive(false);

    Engine::Image* mark = UiBuilder::Picture(heroes->gameObject(), "Mark", "hud/mark", {1, 1}, kMarkPos, kMarkSize);
    mark->raycastTarget = false;
    mark->gameObject().SetActive(false);
    Engine::Image* arrow =
        UiBuilder::Picture(castle->gameObject(), "Arrow", "hud/arrow", {0.5f, 1}, kArrowPos, kArrowSize);
    arrow->raycastTarget = false;
    arrow->gameObject().SetActive(false);

    // These fields must be filled before the root is activated: Awake attaches handlers through
    // four of them and silently skips an empty one.
    panel->_btnShop = shop->_button;
    panel->_btnHeroes = heroes->_button;
    panel->_btnCastle = castle->_button;
    panel->_btnBattle = battle->_button;
    panel->_btnTrain = train->_button;
    panel->_markHeroes = &mark->gameObject();
    panel->_buttonsCommon = common;
    panel->_buttonsBoss = bossSet;
    panel->_arrowCastle = &arrow->gameObject();
    panel->TutorCastle = TutorHand(*castle, "TutorCastle");
    panel->TutorHero = TutorHand(*heroes, "TutorHero");
    BossHeads::Build(*root);
    // Entered in the host's list before activation, so the host already holds the panel when it
    // wakes.
    host._panels.emplace_back(panel);
    root->SetActive(true);
    return panel;
}
