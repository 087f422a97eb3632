/*
 * Builds the bonus windows, the chest reward screen and the two ticket widgets in code, and stores
 * pointers to the finished parts in the components that drive them. Register ties each window's
 * name to a function that fills an empty root object, while BuildTickets creates its objects
 * directly under the UI root. Both follow one order: deactivate the object, add the component,
 * wire its fields, activate. Bonus windows share BuildFrame for the common parts, and the builders
 * only lay out and wire, leaving behaviour to the components.
 */
#include "meta/BonusWindowsBuilder.h"

#include "meta/BonusAdditional.h"
#include "meta/HPBonusStore.h"
#include "meta/HWBonusChest.h"
#include "meta/HWBonusWindows.h"
#include "meta/HWChestReward.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "shell/ui/UIHandler.h"
#include "shell/ui/UiBuilder.h"

#include <string>

namespace BonusWindowsBuilder {

namespace {

constexpr Engine::Vector2 kCentre{0.5f, 0.5f};
constexpr Engine::Vector2 kTop{0.5f, 1};
constexpr Engine::Vector2 kPanelSize{920, 1040};
constexpr Engine::Vector2 kTitlePos{0, -60};
constexpr Engine::Vector2 kTitleSize{760, 120};
constexpr float kTitleFont = 72;
constexpr Engine::Vector2 kIconPos{0, -200};
constexpr Engine::Vector2 kIconSize{220, 220};
constexpr Engine::Vector2 kDescriptionPos{0, -440};
constexpr Engine::Vector2 kDescriptionSize{820, 250};
constexpr float kDescriptionFont = 50;
constexpr Engine::Vector2 kCellsPos{0, -560};
constexpr Engine::Vector2 kCellsSize{560, 130};
// Scales the 560 by 130 row to 840 by 195, which still fits the 920 wide panel; the layout spacing
// of 20 grows to 30 with it.
constexpr float kCellsScale = 1.5f;
constexpr Engine::Vector2 kButtonsPos{0, -830};
constexpr Engine::Vector2 kButtonSize{400, 140};
// Distance between the centres of the two buttons. It has to exceed the button width: 420 against
// 400 leaves a gap of 20.
constexpr float kButtonGap = 420;
constexpr float kButtonFont = 52;
constexpr Engine::Vector2 kCloseSize{110, 110};
constexpr Engine::Vector2 kNoAdvertPos{0, -960};
constexpr Engine::Vector2 kNoAdvertSize{860, 90};
constexpr float kNoAdvertFont = 38;
const Engine::Color kDark = Engine::Color::FromHex("#3A2A1A");
const Engine::Color kWarn = Engine::Color::FromHex("#A0281E");

constexpr Engine::Vector2 kChestPos{0, 160};
constexpr Engine::Vector2 kChestSize{440, 370};
constexpr Engine::Vector2 kBackSize{300, 300};
constexpr Engine::Vector2 kRewardSize{240, 240};
constexpr Engine::Vector2 kRewardTextPos{0, -230};
constexpr Engine::Vector2 kRewardTextSize{960, 200};
constexpr Engine::Vector2 kTapHintPos{0, -680};
// The order matters: the reward window's _chests list is filled in this order, so an index there
// picks the sprite at the same index here.
constexpr const char* kChestSprites[] = {"chest/common", "chest/uncommon", "chest/rare", "chest/legend"};

constexpr Engine::Vector2 kTicketPos{24, -330};
// The tickets share an anchor and a size, so 290 between their positions, less the height of 270,
// leaves 20 between them.
constexpr Engine::Vector2 kExtraTicketPos{24, -620};
constexpr Engine::Vector2 kTicketSize{190, 270};
constexpr Engine::Vector2 kTicketIconSize{150, 150};
constexpr Engine::Vector2 kTicketRingSize{186, 186};
constexpr float kTicketFont = 30;

// What differs between windows built on the shared frame. The icon may be an empty string but not
// null, because BuildFrame reads its first character. The gems flag decides whether there is a buy
// button beside the video button.
struct Look {
    const char* title;
    const char* icon;
    bool gems;
};

// Label anchored to the top centre of its parent. It ignores raycasts so that a tap on the text
// reaches whatever lies beneath, such as the buy button under its price.
Engine::TextLabel* Text(Engine::GameObject& parent, const char* name, const std::string& text, float font,
                        Engine::Vector2 pos, Engine::Vector2 size, Engine::Color color) {
    Engine::TextLabel* l = UiBuilder::Label(parent, name, text, font, kTop, pos, size, color);
    l->raycastTarget = false;
    return l;
}

// Unwraps the engine button that the window fields hold, passing null through when there is no
// wrapper.
Engine::Button* EngineButton(HButton* b) { return b ? b->_button.Get() : nullptr; }

// The frame every bonus window shares; the member's own parts go on `panel`.
Engine::GameObject* BuildFrame(Engine::GameObject& root, HWBonusWindow& window, const Look& look) {
    using namespace UiBuilder;
    UiBuilder::Fill(root, "Dim")->AddComponent<Engine::Image>()->SetSprite("overlay_dim");
    Engine::GameObject* panel = Node(root, "Panel", kCentre, {0, 0}, kPanelSize);
    panel->AddComponent<Engine::Image>()->SetSprite("panel");
    Text(*panel, "Title", look.title, kTitleFont, kTitlePos, kTitleSize, kDark);
    if (*look.icon) Picture(*panel, "Icon", look.icon, kTop, kIconPos, kIconSize)->raycastTarget = false;
    window._labelDescription =
        Text(*panel, "Description", "", kDescriptionFont, kDescriptionPos, kDescriptionSize, kDark);
    // With a buy button the pair straddles the centre, video at -210 and buy at +210. Without one
    // the video button sits alone at 0.
    const float adsX = look.gems ? -kButtonGap / 2 : 0;
    HButton* ads = Button(*panel, "Ads", {"button_green", "", "button_pressed", "", kButtonFont}, kTop,
                          {adsX, kButtonsPos.y}, kButtonSize);
    ads->SetLabel("Watch video", HFontStyle::WHITE);
    window._btnAds = EngineButton(ads);
    if (look.gems) {
        HButton* buy = Button(*panel, "Buy", {"button_blue", "button_pressed", "button_pressed", "", kButtonFont}, kTop,
                              {kButtonGap / 2, kButtonsPos.y}, kButtonSize);
        window._btnBuy = EngineButton(buy);
        // The price is a child of the button, so it moves and hides with it. The window gets the
        // label itself in order to write the amount.
        Engine::TextLabel* price =
            Text(buy->gameObject(), "Price", "", kButtonFont, {0, -35}, {360, 70}, Engine::Color::White());
        window._labelBtnBy = price;
    }
    HButton* close =
        Button(*panel, "Close", {"button_red", "", "button_pressed", "X", 56}, {1, 1}, {-16, -16}, kCloseSize);
    close->SetLabel("X", HFontStyle::WHITE);
    window._btnClose = EngineButton(close);
    window._labelNoAdvert = Text(*panel, "NoAdvert", "", kNoAdvertFont, kNoAdvertPos, kNoAdvertSize, kWarn);
    // Goes on the root, not the panel, so it is a sibling component of the window.
    window._playReward = root.AddComponent<PlayReward>();
    return panel;
}

// Builds a window that needs nothing beyond the shared frame. T must derive from HWBonusWindow,
// since BuildFrame takes it by that base. The root is active again on return, so parts that the
// creation hook needs cannot be added afterwards.
template <class T>
void BuildWindow(Engine::GameObject& root, const Look& look) {
    Engine::RectTransform::Of(root).Stretch();
    root.AddComponent<Engine::Animator>("Window");
    // The window's fields are set before its creation hook binds them.
    root.SetActive(false);
    auto* window = root.AddComponent<T>();
    BuildFrame(root, *window, look);
    root.SetActive(true);
}

// Repeats the steps of BuildWindow instead of calling it, because the cells row must be wired
// before the root is activated, and BuildWindow activates it at its end.
void BuildChest(Engine::GameObject& root) {
    Engine::RectTransform::Of(root).Stretch();
    root.AddComponent<Engine::Animator>("Window");
    root.SetActive(false);
    auto* window = root.AddComponent<HWBonusChest>();
    Engine::GameObject* panel = BuildFrame(root, *window, {"Chest", "", true});
    // The cells start at -560, only 120 below the frame's usual -440, while the description is 250
    // high. Moving it up by 220 leaves them room.
    Engine::RectTransform::Of(window->_labelDescription->gameObject()).SetAnchoredPosition({0, -220});
    Engine::GameObject* cells = UiBuilder::Node(*panel, "Cells", kTop, kCellsPos, kCellsSize);
    cells->transform().SetLocalScale({kCellsScale, kCellsScale, 1});
    auto* layout = cells->AddComponent<Engine::HorizontalLayoutGroup>();
    layout->spacing = 20;
    layout->childAlignment = Engine::TextAnchorAlign::MiddleCenter;
    // The row is handed over with no cells in it; the layout group spaces whatever is put there
    // later.
    window->_containParent = cells;
    root.SetActive(true);
}

// Does not use the shared frame: there is no panel, and one full-size button behind everything
// takes the taps. The pictures and labels on top turn raycasts off so that they do not block it.
void BuildChestReward(Engine::GameObject& root) {
    using namespace UiBuilder;
    Engine::RectTransform::Of(root).Stretch();
    root.AddComponent<Engine::Animator>("Window");
    root.SetActive(false);
    auto* window = root.AddComponent<HWChestReward>();
    Engine::GameObject* dim = Fill(root, "Tap");
    dim->AddComponent<Engine::Image>()->SetSprite("overlay_dim");
    window->_btnTap = dim->AddComponent<Engine::Button>();
    // All the chests are stacked at the same position, each with its own animator, so they can be
    // shown and played separately.
    for (const char* sprite : kChestSprites) {
        Engine::Image* chest = Picture(root, sprite, sprite, kCentre, kChestPos, kChestSize);
        chest->raycastTarget = false;
        chest->gameObject().AddComponent<Engine::Animator>("Chest");
        window->_chests.emplace_back(&chest->gameObject());
    }
    // Shares the chests' position, so the reward appears where the chest stood.
    Engine::GameObject* reveal = Node(root, "Reveal", kCentre, kChestPos, kBackSize);
    window->_back = Picture(*reveal, "Back", "", kCentre, {0, 0}, kBackSize);
    window->_back->raycastTarget = false;
    // A child of the back picture, so hiding, moving or scaling the back carries the reward along.
    Engine::Image* reward = Picture(window->_back->gameObject(), "Reward", "", kCentre, {0, 0}, kRewardSize);
    // Reward sprites differ in shape; this fits them inside the 240 square without stretching.
    reward->preserveAspect = true;
    reward->raycastTarget = false;
    window->_description = Label(root, "Description", "", 64, kCentre, kRewardTextPos, kRewardTextSize);
    window->_description->raycastTarget = false;
    window->_tapText = Label(root, "TapText", "Tap to open", 56, kCentre, kTapHintPos, {800, 100});
    window->_tapText->raycastTarget = false;
    root.SetActive(true);
}

// Makes the part both tickets have in common, anchored to the top left of the UI root. The back is
// a 190 square in a 270 high group, which leaves the lower part for labels.
Engine::GameObject* Ticket(Engine::GameObject& uiRoot, const char* name, Engine::Vector2 pos) {
    Engine::GameObject* group = UiBuilder::Node(uiRoot, name, {0, 1}, pos, kTicketSize);
    UiBuilder::Picture(*group, "Back", "ticket_back", kTop, {0, -10}, {kTicketSize.x, kTicketSize.x})->raycastTarget =
        false;
    return group;
}

}  // namespace

// Every name that BonusWindowName returns has its template here, and a new kind needs both.
// HWBonusGameSpeed and HWChestReward are extra: no bonus kind maps to them, so they must be opened
// by name.
void Register(Engine::Runtime& runtime) {
    runtime.RegisterTemplate("HWBonusCastleBoost", [](Engine::GameObject& r) {
        BuildWindow<HWBonusCastleBoost>(r, {"Castle Boost", "bonus/castle_boost", true});
    });
    runtime.RegisterTemplate("HWBonusMineBoost", [](Engine::GameObject& r) {
        BuildWindow<HWBonusMineBoost>(r, {"Mine Boost", "bonus/mine_boost", true});
    });
    runtime.RegisterTemplate("HWBonusMoveFaster", [](Engine::GameObject& r) {
        BuildWindow<HWBonusMoveFaster>(r, {"Move Faster", "bonus/move_faster", true});
    });
    runtime.RegisterTemplate("HWBonusHealth", [](Engine::GameObject& r) {
        BuildWindow<HWBonusHealth>(r, {"Second Life", "bonus/health", true});
    });
    runtime.RegisterTemplate("HWBonusExtraIncome", [](Engine::GameObject& r) {
        BuildWindow<HWBonusExtraIncome>(r, {"Extra Income", "bonus/extra_income", true});
    });
    runtime.RegisterTemplate("HWBonusGems", [](Engine::GameObject& r) {
        // The one look with gems off: the video button is centred, and the builder leaves _btnBuy
        // and _labelBtnBy unset.
        BuildWindow<HWBonusGems>(r, {"Free Gems", "bonus/gems", false});
    });
    runtime.RegisterTemplate("HWBonusMana", [](Engine::GameObject& r) {
        BuildWindow<HWBonusMana>(r, {"Power Mana", "bonus/mana", true});
    });
    runtime.RegisterTemplate("HWBonusGameSpeed", [](Engine::GameObject& r) {
        BuildWindow<HWBonusGameSpeed>(r, {"Game Speed x2", "bonus/move_faster", true});
    });
    runtime.RegisterTemplate("HWBonusChest", BuildChest);
    runtime.RegisterTemplate("HWChestReward", BuildChestReward);
}

// Wires the main ticket first, then the additional one that refers to it. The returned pointer is
// not an ownership transfer; the component belongs to its game object.
HPBonusStore* BuildTickets(Engine::GameObject& uiRoot, UIHandler& host) {
    using namespace UiBuilder;
    Engine::GameObject* panelObject = Node(uiRoot, "HPBonusStore", {0, 1}, {0, 0}, {0, 0});
    panelObject->SetActive(false);
    panelObject->AddComponent<Engine::Animator>("BonusTicket");
    auto* panel = panelObject->AddComponent<HPBonusStore>();
    Engine::GameObject* group = Ticket(uiRoot, "BonusTicket", kTicketPos);
    // The visible group is a sibling of the panel object, not its child, so hiding the ticket
    // leaves the component's own object active.
    panel->_ticketGroup = group;
    Engine::GameObject* bar = Node(*group, "Progress", kTop, {0, -12}, kTicketRingSize);
    Engine::Image* fill = bar->AddComponent<Engine::Image>();
    fill->SetSprite("ticket_fill");
    // Filled with a radial method, the ring can be drawn as a partial circle to show progress.
    fill->type = Engine::ImageType::Filled;
    fill->fillMethod = Engine::FillMethod::Radial360;
    fill->raycastTarget = false;
    panel->_progressBar = bar;
    panel->_fill = fill;
    Engine::Image* icon = Picture(*group, "Ticket", "", kTop, {0, -30}, kTicketIconSize);
    panel->_ticketIcon = icon;
    // The button sits on the icon, so unlike the other pictures here the icon keeps its raycast
    // setting; turning it off would stop the taps.
    panel->_btnTicket = icon->gameObject().AddComponent<Engine::Button>();
    panel->_label =
        Text(*group, "Label", "Tap to open", kTicketFont, {0, -195}, {kTicketSize.x + 60, 40}, Engine::Color::White());
    panel->_labelLifetime = Text(*group, "Lifetime", "", kTicketFont, {0, -232}, {kTicketSize.x + 60, 40},
                                 Engine::Color::FromHex("#FFD400"));
    // Only the main panel joins the host's list; the additional ticket is reached through its own
    // object.
    host._panels.emplace_back(panel);

    Engine::GameObject* extraObject = Node(uiRoot, "BonusAdditional", {0, 1}, {0, 0}, {0, 0});
    extraObject->SetActive(false);
    auto* extra = extraObject->AddComponent<BonusAdditional>();
    // Must be set before activation, because the additional ticket draws from the main panel's
    // store.
    extra->_hPBonusStore = panel;
    Engine::GameObject* extraGroup = Ticket(uiRoot, "BonusTicketInsta", kExtraTicketPos);
    Engine::Image* extraIcon = Picture(*extraGroup, "Ticket", "", kTop, {0, -30}, kTicketIconSize);
    extra->_ticketIcon = extraIcon;
    extra->_btnTicketInsta = extraIcon->gameObject().AddComponent<Engine::Button>();
    extra->_labelLifetime = Text(*extraGroup, "Lifetime", "", kTicketFont, {0, -195}, {kTicketSize.x + 60, 40},
                                 Engine::Color::FromHex("#FFD400"));
    // Starts hidden, unlike the main ticket's group. The component lives on a separate object, so
    // it stays active and can show the group later.
    extraGroup->SetActive(false);
    // Activated only now that both components are fully wired, and the main panel goes first so
    // that it is already active when the additional ticket wakes.
    panelObject->SetActive(true);
    extraObject->SetActive(true);
    return panel;
}

}  // namespace BonusWindowsBuilder
