// The building list window, its list entry, and the rebuild window.
#include "castle/CastleWindowsBuilder.h"

#include "castle/HWBuildingInfo.h"
#include "castle/HWReBildingInfo.h"
#include "castle/UpgradeButton.h"
#include "items/ItemWindowsBuilder.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "shell/ui/MenuBehaviours.h"

namespace CastleWindowsBuilder {

namespace {

using Engine::Vector2;

// Heights measured from the top edge have to add up: the details take 110 to 1110, the list
// follows from 1110 to 1590, and 30 remain below it.
constexpr Vector2 kInfoPanelSize{1000, 1620};
constexpr Vector2 kDetailPos{0, -110};
constexpr Vector2 kDetailSize{1000, 1000};
constexpr Vector2 kIconPos{50, -20};
constexpr Vector2 kIconSize{260, 260};
constexpr Vector2 kLevelPos{50, -290};
constexpr Vector2 kLevelSize{260, 64};
constexpr Vector2 kDescPos{340, -20};
constexpr Vector2 kDescSize{620, 220};
constexpr float kDescFont = 40;
constexpr Vector2 kNeedCastlePos{340, -250};
constexpr Vector2 kNeedCastleSize{620, 60};
// A stat box of three lines is 262 high and so ends at 642, above the strip at 680. A fourth line
// would take it to 704, into the strip.
constexpr float kParamsY = -380;
// Two boxes with margins of 40 leave a gap of 1000 - 2 x 40 - 2 x 445 = 30 between them.
constexpr float kParamWidth = 445;
constexpr int kParamSlots = 3;
constexpr Vector2 kStripPos{0, -680};
constexpr Vector2 kStripSize{940, 190};
// The button covers 700 to 850 inside the strip's 680 to 870, a margin of 20 above and below;
// moving one means moving the other.
constexpr Vector2 kBuyPos{220, -700};
constexpr Vector2 kBuySize{420, 150};
constexpr Vector2 kTrainingPos{-240, -700};
constexpr Vector2 kTrainingSize{340, 150};
constexpr Vector2 kActionTextPos{0, -880};
constexpr Vector2 kActionTextSize{900, 90};
constexpr Vector2 kListPos{0, -1110};
constexpr Vector2 kListSize{960, 480};
constexpr Vector2 kEntrySize{210, 200};
constexpr float kEntrySpacing = 20;
// The list is 960 wide less an inset of 20 on each side, so 920. Four entries need 4 x 210 + 3 x
// 20 = 900 and fit; a fifth would not. Two rows take 420 of the 440 units in height.
constexpr int kEntryColumns = 4;
constexpr Vector2 kEntryIconSize{124, 124};
constexpr Vector2 kMarkerSize{70, 70};

constexpr Vector2 kRebuildPanelSize{1000, 1380};
constexpr float kRebuildTitleFont = 44;
constexpr Vector2 kRebuildIconPos{0, -110};
constexpr Vector2 kRebuildIconSize{280, 280};
constexpr Vector2 kRebuildLevelPos{0, -400};
constexpr Vector2 kRebuildDescPos{0, -470};
constexpr Vector2 kRebuildDescSize{900, 130};
// The boxes end at 620 + 262 = 882, which leaves 68 before the strip at 950.
constexpr float kRebuildParamsY = -620;
constexpr Vector2 kRebuildStripPos{0, -950};
constexpr Vector2 kRebuildBuyPos{0, -970};

// No transition, so the button leaves the look of its object alone; the list entry has sprites of
// its own for its states.
Engine::Button* PlainButton(Engine::GameObject& go) {
    auto* button = go.AddComponent<Engine::Button>();
    button->transition = Engine::Selectable::Transition::None;
    return button;
}

}  // namespace

// Creates the window's whole tree and stores the parts in its fields. The details sit under one
// node and the list directly under the panel, so the details can be hidden or shown without
// touching the list.
void BuildBuildingInfo(Engine::GameObject& root) {
    using namespace UiBuilder;
    ItemWindowsBuilder::Root(root);
    root.SetActive(false);  // the window wakes up once its fields are wired
    auto* w = root.AddComponent<HWBuildingInfo>();
    w->_addToStack = true;
    Engine::GameObject& panel = Panel(root, kInfoPanelSize);
    w->_name = Title(panel, "Name");

    Engine::GameObject* detail = Node(panel, "UpgradePanel", {0.5f, 1}, kDetailPos, kDetailSize);
    w->_upgradePanel = detail;
    w->primaryIcon = Picture(*detail, "Icon", "", {0, 1}, kIconPos, kIconSize);
    auto* levelBack = Picture(*detail, "LevelBack", "panel_dark", {0, 1}, kLevelPos, kLevelSize);
    w->_levelText = Label(levelBack->gameObject(), "Level", "", 44, {0.5f, 0.5f}, {0, 0}, kLevelSize);
    w->_desc = Label(*detail, "Desc", "", kDescFont, {0, 1}, kDescPos, kDescSize, kInk);
    w->_desc->SetAlignment(Engine::TextAlignment::TopLeft);
    Engine::TextLabel* need = Label(*detail, "NeedCastle", "Upgrade the castle first!", kDescFont, {0, 1},
                                    kNeedCastlePos, kNeedCastleSize, Engine::Color::FromRgba8(0xC0, 0x30, 0x20));
    need->SetAlignment(Engine::TextAlignment::Left);
    // Despite the field's name this is a plain text line, not something to tap.
    w->_buttonNeedCastle = &need->gameObject();
    w->_castle = ParamInfo(*detail, "Current", "Now", {0, 1}, {40, kParamsY}, kParamWidth, kParamSlots);
    w->_castleBonus = ParamInfo(*detail, "Bonus", "Next level", {1, 1}, {-40, kParamsY}, kParamWidth, kParamSlots);

    w->_backSmall = Node(*detail, "BackSmall", {0.5f, 1}, kStripPos, kStripSize);
    // Lies exactly over BackSmall and starts hidden, so that one of the two backgrounds shows at
    // first.
    w->_backButton = Node(*detail, "BackButton", {0.5f, 1}, kStripPos, kStripSize);
    w->_backButton->SetActive(false);
    w->_strip = Strip(*detail, {0.5f, 1}, kStripPos, kStripSize);
    // The window receives both sprite names so that it can recolour the strip; the dark one is
    // what Strip starts with.
    w->_greenStrip = "strip_green";
    w->_darkStrip = "strip_dark";
    w->_buyUpgrade = BuyButton(*detail, "Buy", "Buy", {0.5f, 1}, kBuyPos, kBuySize);
    // Too few coins: a tap on the greyed button opens the shop (after the tutorial's first item).
    w->_buyUpgrade->gameObject().AddComponent<OpenShopClick>()->_button = w->_buyUpgrade->_button;
    // Takes the same place and size as the buy button and starts hidden. Code that shows one of
    // them has to hide the other.
    Engine::TextLabel* completed = Label(*detail, "Completed", "Top level", 52, {0.5f, 1}, kBuyPos, kBuySize, kInk);
    w->_buttonCompleted = &completed->gameObject();
    completed->gameObject().SetActive(false);

    HButton* training =
        ItemWindowsBuilder::TextButton(*detail, "Training", "", "button_blue", {0.5f, 1}, kTrainingPos, kTrainingSize);
    // The window keeps the button, its caption and its picture as separate fields, so each can be
    // set without going through the HButton.
    w->trainingButton = training->_button;
    w->actionButtonText = training->_label;
    w->actionImage = Picture(training->gameObject(), "ActionImage", "", {0, 0.5f}, {-40, 0}, {80, 80});
    // The picture sticks out 40 units past the button's left edge and must not catch taps itself.
    w->actionImage->raycastTarget = false;
    w->actionText = Label(*detail, "ActionText", "", kDescFont, {0.5f, 1}, kActionTextPos, kActionTextSize, kInk);

    auto* list = Picture(panel, "List", "scroll_background", {0.5f, 1}, kListPos, kListSize);
    Engine::GameObject* entries = Fill(list->gameObject(), "Entries", 20);
    auto* grid = entries->AddComponent<Engine::GridLayoutGroup>();
    grid->cellSize = kEntrySize;
    grid->spacing = {kEntrySpacing, kEntrySpacing};
    grid->constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = kEntryColumns;
    w->UpgradeButtonParent = entries;
    // This is a template name, not an object: it must equal the one RegisterCastleWindows gives to
    // BuildUpgradeButton.
    w->UpgradeButtonPrefab = "UpgradeButton";
    w->_btnClose = ItemWindowsBuilder::CloseButton(panel)->_button;
    // Comes last, because the window may read its fields as soon as it wakes; new parts have to be
    // wired above this line.
    root.SetActive(true);
}

// Builds one entry of the building list at the size of a grid cell. The background image sits on
// the root itself, which makes the whole cell the tap area, and the icon and markers on top of it
// let taps through.
void BuildUpgradeButton(Engine::GameObject& root) {
    using namespace UiBuilder;
    Engine::RectTransform::Of(root).Place({0.5f, 0.5f}, {0, 0}, kEntrySize);
    root.AddComponent<Engine::Image>()->SetSprite("entry_normal");
    auto* entry = root.AddComponent<UpgradeButton>();
    // The entry gets its sprites by name, so changing its state needs no further objects.
    entry->_normal = "entry_normal";
    entry->_normalNotBuilt = "entry_not_built";
    entry->_selected = "entry_selected";
    entry->_newEnabled = "marker_new_on";
    entry->_newDisabled = "marker_new_off";
    entry->_upEnabled = "marker_up_on";
    entry->_upDisabled = "marker_up_off";
    entry->_icon = Picture(root, "Icon", "", {0.5f, 1}, {0, -16}, kEntryIconSize);
    entry->_icon->raycastTarget = false;
    entry->_levelText = Label(root, "Level", "", 44, {0.5f, 0}, {0, 8}, {180, 60}, kInk);
    // Both markers occupy the same corner and start with their "off" sprites, so only one can be
    // seen properly at a time. The entry receives the objects, not the images, and can switch each
    // on or off as a whole.
    Engine::Image* fresh = Picture(root, "New", "marker_new_off", {1, 1}, {6, 6}, kMarkerSize);
    fresh->raycastTarget = false;
    entry->_new = &fresh->gameObject();
    Engine::Image* up = Picture(root, "Up", "marker_up_off", {1, 1}, {6, 6}, kMarkerSize);
    up->raycastTarget = false;
    entry->_up = &up->gameObject();
    // Bound to the component on this same object, so the handler and the button share one
    // lifetime.
    PlainButton(root)->onClick += Engine::Delegate<>(entry, &UpgradeButton::Click);
}

// Follows the same steps as the building list window, asleep while wired and woken at the end, but
// has no list and puts its parts straight on the panel.
void BuildReBuildingInfo(Engine::GameObject& root) {
    using namespace UiBuilder;
    ItemWindowsBuilder::Root(root);
    root.SetActive(false);
    auto* w = root.AddComponent<HWReBildingInfo>();
    w->_addToStack = true;
    Engine::GameObject& panel = Panel(root, kRebuildPanelSize);
    // Two headers: the ruin's ("Rebuild to ...") and the rebuilt building's name.
    Engine::Transform* ribbon = panel.transform().Find("Ribbon");
    // Falls back to the panel if there is no ribbon, as Title does.
    Engine::GameObject& ribbonObject = ribbon ? ribbon->gameObject() : panel;
    Engine::GameObject* ruinHeader = Fill(ribbonObject, "RuinHeader");
    Engine::GameObject* fullHeader = Fill(ribbonObject, "FullHeader");
    // The header nodes have no "Ribbon" child, so Title puts each label into the node it is given.
    // Both labels can be called "Name" because they have different parents, and hiding a header
    // hides its title with it.
    w->_name = Title(*ruinHeader, "Name");
    w->_name->SetFontSize(kRebuildTitleFont);  // "Rebuild to Source of Power" fits the ribbon
    w->_nameFullHeader = Title(*fullHeader, "Name");
    w->_primaryIcon = Picture(panel, "Icon", "", {0.5f, 1}, kRebuildIconPos, kRebuildIconSize);
    auto* levelBack = Picture(panel, "LevelBack", "panel_dark", {0.5f, 1}, kRebuildLevelPos, kLevelSize);
    w->_levelText = Label(levelBack->gameObject(), "Level", "", 44, {0.5f, 0.5f}, {0, 0}, kLevelSize);
    w->_desc = Label(panel, "Desc", "", kDescFont, {0.5f, 1}, kRebuildDescPos, kRebuildDescSize, kInk);
    w->_paramInfoCurrent = ParamInfo(panel, "Current", "Now", {0, 1}, {40, kRebuildParamsY}, kParamWidth, kParamSlots);
    w->_paramInfo = ParamInfo(panel, "Bonus", "Next level", {1, 1}, {-40, kRebuildParamsY}, kParamWidth, kParamSlots);
    // Made before the buy button, which covers 970 to 1120 within the strip's 950 to 1140.
    w->_strip = Strip(panel, {0.5f, 1}, kRebuildStripPos, kStripSize);
    w->_greenStrip = "strip_green";
    w->_darkStrip = "strip_dark";
    w->_buyUpgrade = BuyButton(panel, "Buy", "Build", {0.5f, 1}, kRebuildBuyPos, kBuySize);
    w->_close = ItemWindowsBuilder::CloseButton(panel)->_button;
    root.SetActive(true);
}

}  // namespace CastleWindowsBuilder
