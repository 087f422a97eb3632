// The castle screen, the royal building window, the skins window and its row,
// and the castle screen's build effect.
#include "castle/CastleWindows.h"
#include "castle/CastleWindowsBuilder.h"
#include "castle/HWBuildingSkins.h"
#include "castle/HWKingdom.h"
#include "castle/HWRayalBuilding.h"
#include "castle/ItemHWBuildingSkins.h"
#include "castle/ProducerViews.h"
#include "castle/RoyalBuilding.h"
#include "items/ItemWindowsBuilder.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Runtime.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace CastleWindowsBuilder {

namespace {

using Engine::Vector2;

// Each id is used three ways in AddBuilding: as the node's name, as _buildingId and, after
// "Kingdom", as the armature name. "Mill" therefore gives "KingdomMill", and a changed id changes
// all three at once.
struct Place {
    const char* id;
    const char* caption;
    Vector2 at;  // from the screen's centre
};
// The castle screen's buildings; the bottom bar keeps the lowest 260 units.
constexpr Place kPlaces[] = {
    {"Castle", "Castle", {0, 470}},   {"Mill", "Mana Mill", {-320, 120}},  {"Forgery", "Forge", {320, 120}},
    {"House", "House", {-320, -290}}, {"Barracks", "Barracks", {0, -120}}, {"Archer", "Archery", {320, -290}},
    {"Tax", "Tax Office", {0, -480}},
};
constexpr Vector2 kBuildingSize{300, 300};
// Measured from the screen's centre like the entries of kPlaces, not from the mill itself: 350 is
// 230 above the mill's 120. If the mill or the forge moves in kPlaces, its view has to be moved
// here by hand.
constexpr Vector2 kManaViewPos{-330, 350};  // above the mill
constexpr Vector2 kForgeViewPos{330, 350};  // above the forge
// A building is 300 high, so 235 down from its top leaves 65 units under the figure's feet.
constexpr Vector2 kFigurePos{0, -235};      // the figure's base, from the building's top
constexpr float kFigureScale = 100.0f;      // figure units are canvas units
constexpr Vector2 kCaptionPos{0, 14};
constexpr Vector2 kCaptionSize{320, 60};
constexpr Vector2 kBadgeSize{80, 80};
constexpr Vector2 kLockSize{90, 100};
constexpr Vector2 kIndicatorSize{70, 70};
constexpr Vector2 kKingdomTitleSize{720, 130};
constexpr float kKingdomTitleY = -40;
constexpr Vector2 kShopButtonSize{130, 130};

constexpr Vector2 kRoyalPanelSize{1000, 1300};
constexpr Vector2 kRoyalIconPos{-250, -110};
constexpr Vector2 kRoyalIconSize{300, 300};
constexpr Vector2 kRoyalLevelPos{-250, -420};
constexpr Vector2 kRoyalLevelSize{300, 64};
constexpr Vector2 kRoyalDescPos{180, -110};
constexpr Vector2 kRoyalDescSize{520, 290};
constexpr Vector2 kSkinButtonPos{180, -410};
constexpr Vector2 kSkinButtonSize{360, 110};
constexpr float kRoyalParamsY = -530;
// Two columns of 445 with a margin of 40 at each side leave 30 units between them in the 1000-wide
// panel.
constexpr float kParamWidth = 445;
constexpr Vector2 kRoyalStripPos{0, -850};
constexpr Vector2 kRoyalStripSize{940, 190};
// Starts 20 units lower than the strip and is 40 units shorter, so the strip shows an even 20
// above and below the button.
constexpr Vector2 kRoyalButtonPos{0, -870};
constexpr Vector2 kRoyalButtonSize{440, 150};

constexpr Vector2 kSkinsPanelSize{1000, 1500};
constexpr Vector2 kRowsPos{0, -110};
constexpr Vector2 kRowsSize{940, 1340};
// Three rows with their gaps take 3 x 420 + 2 x 20 = 1300 units and fit the 1340 of kRowsSize; a
// fourth would need 1740.
constexpr Vector2 kRowSize{920, 420};
constexpr float kRowSpacing = 20;
constexpr Vector2 kRowIconPos{30, 0};
constexpr Vector2 kRowIconSize{340, 340};
constexpr Vector2 kRowDescPos{400, -40};
constexpr Vector2 kRowDescSize{490, 200};
constexpr Vector2 kRowButtonPos{-40, 40};
constexpr Vector2 kRowButtonSize{340, 130};

// A picture that ignores taps, so it can lie over a button or a building without stealing the
// press meant for what is behind it. Use UiBuilder::Picture directly where the picture should keep
// its own tap setting.
Engine::Image* Decor(Engine::GameObject& parent, const std::string& name, const std::string& sprite, Vector2 anchor,
                     Vector2 pos, Vector2 size) {
    Engine::Image* image = UiBuilder::Picture(parent, name, sprite, anchor, pos, size);
    image->raycastTarget = false;
    return image;
}

// The node is kept inactive while RoyalBuilding is added and its fields are filled, and is
// switched on as the last step, so the component does not go live half wired. New fields belong
// before that final SetActive.
void AddBuilding(Engine::GameObject& screen, const Place& place) {
    using namespace UiBuilder;
    Engine::GameObject* go = Node(screen, place.id, {0.5f, 0.5f}, place.at, kBuildingSize);
    go->SetActive(false);
    // The tap area: a clear picture over the whole building.
    Engine::Image* area = go->AddComponent<Engine::Image>();
    // Alpha 0 makes it invisible, but raycastTarget is left as it is, unlike in Decor, because
    // this picture has to catch the tap.
    area->SetColor(Engine::Color::FromRgba8(0, 0, 0, 0));
    Engine::GameObject* holder = Node(*go, "Picture", {0.5f, 1}, kFigurePos, {0, 0});
    // First among its siblings, so the caption, lock, badge and marker added below draw over the
    // figure.
    holder->transform().SetSiblingIndex(0);
    // A figure 3 units tall comes out at 300 canvas units, the height of the building.
    holder->transform().SetLocalScale({kFigureScale, kFigureScale, 1});
    auto* building = go->AddComponent<RoyalBuilding>();
    building->_buildingId = place.id;
    building->_armatureAnimName = std::string("Kingdom") + place.id;
    building->_buildingAnimPref = "RoyalBuildEffect";
    Heading(*go, place.caption, {0.5f, 0}, kCaptionPos, kCaptionSize, 40);
    building->_lock = &Decor(*go, "Lock", "lock", {0.5f, 0.5f}, {0, 10}, kLockSize)->gameObject();
    Engine::Image* badge = Decor(*go, "Level", "building_badge", {0, 1}, {10, -10}, kBadgeSize);
    // The number is a child of the badge, so switching _level off hides both together.
    building->_level = &badge->gameObject();
    building->_levelNumb = Heading(badge->gameObject(), "", {0.5f, 0.5f}, {0, 0}, kBadgeSize, 44);
    building->_indicatorLevelUp =
        &Decor(*go, "LevelUp", "marker_up_on", {1, 1}, {-10, -10}, kIndicatorSize)->gameObject();
    // The marker alone starts hidden; nothing here hides the lock or the level badge.
    building->_indicatorLevelUp->SetActive(false);
    go->SetActive(true);
}

}  // namespace

// Children draw in the order they are made, so the ground comes first, then the buildings, the
// title and the buttons on top. The root stays off from before HWKingdom is added until its three
// buttons are assigned.
void BuildKingdom(Engine::GameObject& root) {
    using namespace UiBuilder;
    Engine::RectTransform::Of(root).Stretch();
    root.AddComponent<Engine::Animator>("Window");
    root.SetActive(false);
    auto* w = root.AddComponent<HWKingdom>();
    Fill(root, "Ground")->AddComponent<Engine::Image>()->SetSprite("kingdom_ground");
    Engine::GameObject* screen = Fill(root, "Buildings");
    for (const Place& place : kPlaces) AddBuilding(*screen, place);
    // The mill's mana and the forge's item beside their buildings; a tap collects.
    BuildCastleManaView(*screen, {0.5f, 0.5f}, kManaViewPos);
    // Both views go into the same parent as the buildings and after them, so they draw in front
    // where they overlap.
    BuildForgeItemView(*screen, {0.5f, 0.5f}, kForgeViewPos);
    Decor(root, "Banner", "item_ribbon_0", {0.5f, 1}, {0, kKingdomTitleY}, kKingdomTitleSize);
    // Same box as the ribbon but 10 units lower, at -50 against -40.
    Heading(root, "Kingdom", {0.5f, 1}, {0, kKingdomTitleY - 10}, kKingdomTitleSize, 64);
    w->_brnClose = ItemWindowsBuilder::CloseButton(root)->_button;
    // Overrides the placement that CloseButton gave it, putting it in the screen's top right
    // corner at the same height as the shop buttons.
    Engine::RectTransform::Of(w->_brnClose->gameObject()).Place({1, 1}, {-20, -40}, {120, 120});
    HButton* shop = UiBuilder::Button(root, "Shop", {"button_round", "", "button_pressed", "", 40}, {0, 1}, {20, -40},
                                      kShopButtonSize);
    Decor(shop->gameObject(), "Icon", "clock", {0.5f, 0.5f}, {0, 0}, {80, 80});
    w->_brnShop = shop->_button;
    // The x of 170 is the first button's 20 plus its width of 130 plus a gap of 20, so it has to
    // change with kShopButtonSize.
    HButton* hard = UiBuilder::Button(root, "ShopHard", {"button_round", "", "button_pressed", "", 40}, {0, 1},
                                      {170, -40}, kShopButtonSize);
    Decor(hard->gameObject(), "Icon", "gem", {0.5f, 0.5f}, {0, 0}, {80, 80});
    w->_brnShopHard = hard->_button;
    root.SetActive(true);
}

// Builds the frame of the window for one building and hands its parts to HWRayalBuilding. The
// texts that depend on the building are left for later; only fixed captions are set here. As in
// BuildKingdom, activation has to remain the last step.
void BuildRayalBuilding(Engine::GameObject& root) {
    using namespace UiBuilder;
    ItemWindowsBuilder::Root(root);
    root.SetActive(false);
    auto* w = root.AddComponent<HWRayalBuilding>();
    w->_addToStack = true;
    // Stored by address, so the object returned by CastleBuildingSkins() must outlive the window.
    w->_buildingSkins = &CastleBuildingSkins();
    Engine::GameObject& panel = Panel(root, kRoyalPanelSize);
    w->_header = Title(panel, "Title");
    w->_icon = Picture(panel, "Icon", "", {0.5f, 1}, kRoyalIconPos, kRoyalIconSize);
    auto* levelBack = Picture(panel, "LevelBack", "panel_dark", {0.5f, 1}, kRoyalLevelPos, kRoyalLevelSize);
    Label(levelBack->gameObject(), "Caption", "Level", 40, {0, 0.5f}, {20, 0}, {160, 60})
        ->SetAlignment(Engine::TextAlignment::Left);
    w->_levelNumb = Label(levelBack->gameObject(), "Level", "", 44, {1, 0.5f}, {-20, 0}, {120, 60});
    w->_levelNumb->SetAlignment(Engine::TextAlignment::Right);
    w->_description = Label(panel, "Desc", "", 40, {0.5f, 1}, kRoyalDescPos, kRoyalDescSize, kInk);
    w->_description->SetAlignment(Engine::TextAlignment::TopLeft);
    HButton* skins = ItemWindowsBuilder::TextButton(panel, "Skins", "Skins", "button_blue", {0.5f, 1}, kSkinButtonPos,
                                                    kSkinButtonSize);
    w->_btnChangeSkin = skins->_button;
    w->_paramCurrent = ParamInfo(panel, "Current", "Now", {0, 1}, {40, kRoyalParamsY}, kParamWidth, 3);
    w->_paramBonus = ParamInfo(panel, "Bonus", "Next level", {1, 1}, {-40, kRoyalParamsY}, kParamWidth, 3);
    w->_strip = Strip(panel, {0.5f, 1}, kRoyalStripPos, kRoyalStripSize);
    // Just the two sprite names are handed over; neither is applied to the strip here.
    w->_greenStrip = "strip_green";
    w->_darkStrip = "strip_dark";
    w->_btnBuild = BuyButton(panel, "Build", "Build", {0.5f, 1}, kRoyalButtonPos, kRoyalButtonSize);
    // Build and Upgrade have the same place and size, so they cover each other if both are
    // visible.
    w->_btnUpgrade = BuyButton(panel, "Upgrade", "Upgrade", {0.5f, 1}, kRoyalButtonPos, kRoyalButtonSize);
    // Made after both buttons so that it draws over them, and through Decor so that a tap on the
    // hand still reaches the button below. It starts hidden.
    Engine::Image* hand =
        Decor(panel, "Hand", "hand", {0.5f, 1}, {kRoyalButtonPos.x + 160, kRoyalButtonPos.y - 90}, {110, 110});
    w->_handUpgradeButton = &hand->gameObject();
    hand->gameObject().SetActive(false);
    w->_btnClose = ItemWindowsBuilder::CloseButton(panel)->_button;
    root.SetActive(true);
}

// Makes the frame and an empty list, but no rows: the window receives the list as _parent and the
// row's name as _item.
void BuildBuildingSkins(Engine::GameObject& root) {
    using namespace UiBuilder;
    ItemWindowsBuilder::Root(root);
    root.SetActive(false);
    auto* w = root.AddComponent<HWBuildingSkins>();
    w->_addToStack = true;
    Engine::GameObject& panel = Panel(root, kSkinsPanelSize);
    Title(panel, "Title")->SetText("Skins");
    Engine::GameObject* rows = Node(panel, "Rows", {0.5f, 1}, kRowsPos, kRowsSize);
    auto* layout = rows->AddComponent<Engine::VerticalLayoutGroup>();
    layout->spacing = kRowSpacing;
    // With child control off, the layout only positions the rows and each keeps the kRowSize set
    // in BuildSkinRow.
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    w->_parent = rows;
    // A plain string, so renaming the row's class does not carry over to it.
    w->_item = "ItemHWBuildingSkins";
    w->_btnClose = ItemWindowsBuilder::CloseButton(panel)->_button;
    root.SetActive(true);
}

// A row starts in its dark look, with the dark cell and dark frame applied, and is given the names
// of both looks.
void BuildSkinRow(Engine::GameObject& root) {
    using namespace UiBuilder;
    Engine::RectTransform::Of(root).Place({0.5f, 1}, {0, 0}, kRowSize);
    auto* row = root.AddComponent<ItemHWBuildingSkins>();
    row->_cell = root.AddComponent<Engine::Image>();
    row->_cellDark = "skin_cell_locked";
    row->_cellLight = "skin_cell";
    row->_cell->SetSprite("skin_cell_locked");
    // The frame is 360 wide from x 30 and the icon 340 wide from x 40, which leaves a border of 10
    // all round.
    row->_frame = Decor(root, "Frame", "skin_frame_dark", {0, 0.5f}, kRowIconPos, kRowIconSize + Vector2{20, 20});
    row->_frameDark = "skin_frame_dark";
    row->_frameLight = "skin_frame_light";
    row->_icon = Decor(root, "Icon", "", {0, 0.5f}, kRowIconPos + Vector2{10, 0}, kRowIconSize);
    // The order matters because the colours are told apart by index: 0 is grey at about half
    // brightness (128 of 255), 1 is white, which leaves the sprite's own colours unchanged.
    row->_colorsIcon = {Engine::Color::FromRgba8(0x80, 0x80, 0x80), Engine::Color::White()};
    row->_description = Label(root, "Desc", "", 40, {0, 1}, kRowDescPos, kRowDescSize, kInk);
    row->_description->SetAlignment(Engine::TextAlignment::TopLeft);
    // Centred on the icon: 30 + 135 + 90 / 2 = 210, and the icon's middle is 40 + 340 / 2 = 210.
    row->_lock = &Decor(root, "Lock", "lock", {0, 0.5f}, kRowIconPos + Vector2{135, 0}, {90, 100})->gameObject();
    // Centred where the buttons are: 40 + 110 + 120 / 2 = 210 units from the right edge, as is 40
    // + 340 / 2.
    row->_selectCheck =
        &Decor(root, "Check", "checkmark", {1, 0}, kRowButtonPos + Vector2{-110, 0}, {120, 120})->gameObject();
    HButton* buy = BuyButton(root, "Buy", "Buy", {1, 0}, kRowButtonPos, kRowButtonSize);
    row->_btnBuy = buy;
    // Lies exactly over the Buy button, with the check mark in the same spot, so the three are
    // alternatives for one place.
    row->_btnSelect =
        ItemWindowsBuilder::TextButton(root, "Select", "Select", "button_blue", {1, 0}, kRowButtonPos, kRowButtonSize)
            ->_button;
}

// A star that plays once and removes itself, so whoever creates it has nothing to clean up.
void BuildRoyalEffect(Engine::GameObject& root) {
    Engine::RectTransform::Of(root).Place({0.5f, 0.5f}, {0, 0}, {260, 260});
    auto* image = root.AddComponent<Engine::Image>();
    image->SetSprite("star");
    image->raycastTarget = false;
    Engine::Tweens::PunchScale(root.transform(), {0.4f, 0.4f, 0}, 0.6f);
    // Equal to the length of the punch: a shorter delay would cut the motion off, a longer one
    // would leave a still star on the screen.
    Engine::Object::Destroy(&root, 0.6f);
}

}  // namespace CastleWindowsBuilder
