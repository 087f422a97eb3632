/*
 * Assembles the hero card's object tree in code and stores the parts in the public fields of
 * HWUnitInfo and UnitUpgrade, which later fill them with data. Build lays out the panel and calls
 * a helper for each larger block: stats, level-up, slots, better items. The texts and pictures set
 * here are mostly placeholders until a hero is shown. Child order inside a slot and the order of
 * the slot array are relied on by HWUnitInfo, so they can't be changed here alone.
 */
#include "heroes/HWUnitInfoBuilder.h"

#include "battle/HealthBar.h"
#include "heroes/HWUnitInfo.h"
#include "heroes/HeadsList.h"
#include "heroes/TeamTemplates.h"
#include "heroes/UnitUpgrade.h"
#include "items/ItemCatalogue.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "shell/ui/UiBuilder.h"

#include <string>

namespace HWUnitInfoBuilder {

namespace {

using Engine::Vector2;

// Anchors as fractions of the parent with y growing upwards, so negative y offsets run down from a
// top anchor.
constexpr Vector2 kTop{0.5f, 1}, kTopLeft{0, 1}, kTopRight{1, 1}, kCentre{0.5f, 0.5f}, kBottom{0.5f, 0};
// On the 1080 x 1920 canvas this leaves 30 units at each side and 60 above and below.
constexpr Vector2 kPanelSize{1020, 1800};
constexpr Vector2 kClosePos{-16, -16}, kCloseSize{110, 110};
constexpr Vector2 kFigureBackPos{30, -200}, kFigureBackSize{420, 440};
// Measured from the centre of the 440-high back: 170 of the 220 units down, which leaves 50 under
// the feet.
constexpr Vector2 kFigureFeet{0, -170};
constexpr float kStatsX = -30;
constexpr Vector2 kStatSize{480, 100};
// The second stat board starts at -315 and is 100 high, so it ends at -415 and leaves a gap of 15.
constexpr float kUpgradeTop = -430;
constexpr Vector2 kUpgradeSize{480, 560};
constexpr Vector2 kUpgradeButtonSize{440, 170};
constexpr float kSlotsY = -1080;
// Slot width of 170 plus a gap of 20, which puts the columns at x 40, 230 and 420.
constexpr float kSlotStep = 190;
constexpr Vector2 kSlotSize{170, 170};
constexpr float kBetterY = -1300;
constexpr Vector2 kActionSize{300, 120};
constexpr float kActionsY = -700;
// Button height of 120 plus a gap of 20.
constexpr float kActionStep = 140;
constexpr float kTextFont = 44;
constexpr Engine::Color kInk = Engine::Color::FromRgba8(74, 52, 30);

// A board with an icon and a value on the right.
Engine::TextLabel* Stat(Engine::GameObject& panel, const char* name, float y, const char* icon,
                        Engine::Ref<Engine::Image>& board) {
    Engine::Image* box = UiBuilder::Picture(panel, name, "stat_back", kTopRight, {kStatsX, y}, kStatSize);
    // Handed back through the reference because UpdateBonus swaps the board's sprite, while the
    // returned label takes the number.
    board = box;
    UiBuilder::Picture(box->gameObject(), "Icon", icon, {0, 0.5f}, {14, 0}, {72, 72});
    return UiBuilder::Label(box->gameObject(), "Value", "0", 46, {1, 0.5f}, {-14, 0}, {370, 84});
}

// The amulet slot takes both kinds of amulet; the list lives as long as the run.
Stowline::ItemGroup* AmuletGroup() {
    // Static because the card's slot keeps a pointer to it.
    static Stowline::ItemGroup amulets;
    amulets.strId = "Amulet";
    // Emptied before refilling, so building the window a second time does not list each amulet
    // twice.
    amulets.itemsList.clear();
    for (const auto& group : ItemCatalogue::Shared().Groups())
        if (group && (group->strId == "NecklaceShield" || group->strId == "NecklaceSword"))
            amulets.itemsList.insert(amulets.itemsList.end(), group->itemsList.begin(), group->itemsList.end());
    return &amulets;
}

// Returns the inner Engine::Button rather than the HButton, since the card's fields and its click
// handlers work with that type.
Engine::Button* PlainButton(Engine::GameObject& parent, const std::string& name, const std::string& caption,
                            const char* sprite, Vector2 anchor, Vector2 pos, Vector2 size) {
    HButton* b =
        UiBuilder::Button(parent, name, {sprite, "button_disabled", "button_pressed", caption, 48}, anchor, pos, size);
    b->SetLabel(caption, HFontStyle::WHITE);
    return b->_button.Get();
}

// Builds the level-up block and returns its UnitUpgrade with the labels, slider and button it
// updates already assigned.
UnitUpgrade* BuildUpgrade(Engine::GameObject& panel) {
    using namespace UiBuilder;
    Engine::Image* box = Picture(panel, "Upgrade", "cell_background", kTopRight, {kStatsX, kUpgradeTop}, kUpgradeSize);
    Engine::GameObject& u = box->gameObject();
    auto* upgrade = u.AddComponent<UnitUpgrade>();
    upgrade->_unitLevel = Label(u, "Level", "1", 60, kTopLeft, {16, -10}, {110, 80}, kInk);
    upgrade->_nMaxLevel = Label(u, "MaxLevel", "", 36, kTopLeft, {130, -22}, {330, 56}, kInk);
    Engine::GameObject* tier = Node(u, "Tier", kTop, {0, -96}, {440, 26});
    Picture(*tier, "Back", "progress_bar_back", kCentre, {0, 0}, {440, 26});
    Engine::GameObject* fill = Node(*tier, "Fill", kCentre, {0, 0}, {440, 26});
    fill->AddComponent<Engine::Image>()->SetSprite("progress_bar_fill_blue");
    // The fill covers the whole track, and the slider then sets its share of it: tier 2 of 4 fills
    // half.
    Engine::RectTransform::Of(*fill).Stretch();
    auto* slider = tier->AddComponent<Engine::Slider>();
    slider->minValue = 0;
    slider->maxValue = 4;
    slider->wholeNumbers = true;
    // The slider is a display here; left interactable, the player could drag the tier.
    slider->SetInteractable(false);
    slider->SetFillRect(&Engine::RectTransform::Of(*fill));
    upgrade->_tier = slider;
    // Now -> next level, for hit points and attack.
    const char* icons[] = {"heart", "sword"};
    // Row 0 is hit points at y -150 and row 1 attack at -220. The order has to match icons, or the
    // sword would stand beside the health numbers.
    for (int row = 0; row < 2; ++row) {
        const float y = -150.f - 70.f * static_cast<float>(row);
        Picture(u, std::string("Icon") + icons[row], icons[row], kTopLeft, {20, y}, {56, 56});
        auto& labels = row == 0 ? upgrade->_hpUpgrade : upgrade->_attackUpgrade;
        labels[0] = Label(u, "Now" + std::to_string(row), "0", 40, kTopLeft, {90, y}, {150, 56}, kInk);
        Label(u, "To" + std::to_string(row), ">", 40, kTopLeft, {240, y}, {40, 56}, kInk);
        labels[1] = Label(u, "Next" + std::to_string(row), "0", 40, kTopLeft, {290, y}, {170, 56},
                          Engine::Color::FromRgba8(40, 120, 40));
    }
    Picture(u, "ManaIcon", "icons_currency/10", kTopLeft, {20, -290}, {48, 48});
    upgrade->_totalXp = Label(u, "Mana", "0", 36, kTopLeft, {80, -286}, {200, 56}, kInk);
    HButton* buy = UiBuilder::Button(u, "BtnUpgrade", {"button_green", "button_disabled", "button_pressed", "", 44},
                                     kBottom, {0, 20}, kUpgradeButtonSize);
    buy->SetLabel("Level up", HFontStyle::WHITE);
    // Moves the caption up to make room for the price: on the 170-high button it takes 14 to 84
    // from the top, and the price starts at 88.
    if (Engine::TextLabel* caption = buy->_label.Get())
        Engine::RectTransform::Of(caption->gameObject()).Place(kTop, {0, -14}, {420, 70});
    buy->_price = Label(buy->gameObject(), "Price", "", 40, kBottom, {0, 18}, {420, 64});
    upgrade->_btnUpgrade = buy;
    // The same label as the button's _price, so a text set through either field shows in both.
    upgrade->_upgradePrice = buy->_price;
    Engine::Image* up = Picture(buy->gameObject(), "Up", "arrow_up", kTopRight, {10, 20}, {60, 60});
    // Without this the arrow lying over the corner could catch clicks meant for the button.
    up->raycastTarget = false;
    upgrade->_up = &up->gameObject();
    Engine::Image* sign = Picture(u, "UpSign", "arrow_up", kTopRight, {-10, -10}, {50, 50});
    upgrade->_upSign = &sign->gameObject();
    upgrade->_animatorLevelUpVFX = u.AddComponent<Engine::Animator>("Window");
    return upgrade;
}

void BuildSlots(HWUnitInfo& card, Engine::GameObject& panel) {
    using namespace UiBuilder;
    ItemCatalogue& catalogue = ItemCatalogue::Shared();
    Label(panel, "EquipCaption", "Equipment", kTextFont, kTopLeft, {40, kSlotsY + 60}, {400, 60}, kInk);
    // Array order: armour, weapon, amulet; the markers address them so.
    struct SlotDef {
        const char* name;
        int saverIndex;
        Stowline::ItemGroup* group;
        float x;
    };
    // The last number is the column on screen, which differs from the array order: weapon first,
    // armour second, amulet third. saverIndex follows SlotOf in the card: weapon 0, armour 1,
    // amulet 2.
    const SlotDef defs[] = {
        {"Armor", 1, catalogue.Group(2), 1}, {"Weapon", 0, catalogue.Group(1), 0}, {"Amulet", 2, AmuletGroup(), 2}};
    for (size_t i = 0; i < 3; ++i) {
        const SlotDef& d = defs[i];
        Engine::Image* slot = Picture(panel, std::string("Slot") + d.name, "cell_background", kTopLeft,
                                      {40 + d.x * kSlotStep, kSlotsY}, kSlotSize);
        auto* button = slot->gameObject().AddComponent<Engine::Button>();
        button->SetTargetGraphic(slot);
        // Must be created first: the card finds the worn icon's holder, the marker and the empty
        // sign as children 0, 1 and 2.
        Engine::GameObject* holder = Node(slot->gameObject(), "Worn", kCentre, {0, 0}, {140, 140});
        // Doubles the 70-unit icons of UpdateButtons to the holder's 140.
        holder->transform().SetLocalScale({2, 2, 1});
        Engine::Image* marker = Picture(slot->gameObject(), "Marker", "button_plus", kTopRight, {6, 6}, {56, 56});
        marker->raycastTarget = false;
        // Starts hidden; UpdateEquip shows it when an empty slot has an item to offer.
        marker->gameObject().SetActive(false);
        Label(slot->gameObject(), "Empty", "+", 80, kCentre, {0, 0}, kSlotSize, kInk)->raycastTarget = false;
        // Lists the fields in the order ButtonItemGroup declares them.
        card._buttons[i] = {d.group, button, d.saverIndex};
    }
}

void BuildBetter(HWUnitInfo& card, Engine::GameObject& panel) {
    using namespace UiBuilder;
    Label(panel, "BetterCaption", "Better items", kTextFont, kTopLeft, {40, kBetterY}, {500, 60}, kInk);
    // Lies in the same area as the "Best items worn" label below. The two don't clash, since
    // UpdateEquip shows that label when there are no cells to put in the row.
    Engine::GameObject* row = Node(panel, "Better", kTopLeft, {40, kBetterY - 70}, {600, 170});
    auto* layout = row->AddComponent<Engine::HorizontalLayoutGroup>();
    layout->spacing = 16;
    layout->childAlignment = Engine::TextAnchorAlign::MiddleLeft;
    // Shrinks the cells with the row: its 600 units take up 510, which keeps them clear of the
    // button on the right.
    row->transform().SetLocalScale({0.85f, 0.85f, 1});
    card._equipParent = row;
    card._allEquiped =
        &Label(panel, "AllEquiped", "Best items worn", 40, kTopLeft, {40, kBetterY - 110}, {560, 60}, kInk)
             ->gameObject();
    card._btnAuto =
        PlainButton(panel, "BtnAuto", "Equip best", "button_blue", kTopRight, {kStatsX, kBetterY - 60}, kActionSize);
    Engine::Image* sign = Picture(panel, "SignEquip", "arrow_up", kTopRight, {kStatsX + 10, kBetterY - 40}, {56, 56});
    // The sign lies over the corner of the button and must let clicks through to it.
    sign->raycastTarget = false;
    card._signEquip = &sign->gameObject();
}

}  // namespace

// Expects a bare root object and adds the card component to it; the card's fields are then filled
// while the parts are made.
void Build(Engine::GameObject& root) {
    using namespace UiBuilder;
    Engine::RectTransform::Of(root).Stretch();
    root.AddComponent<Engine::Animator>("Window");
    Fill(root, "Dim")->AddComponent<Engine::Image>()->SetSprite("overlay_dim");
    Engine::Image* panelImage = Picture(root, "Panel", "window_background", kCentre, {0, 0}, kPanelSize);
    Engine::GameObject& p = panelImage->gameObject();
    auto* card = root.AddComponent<HWUnitInfo>();
    card->_unitName = Label(p, "Name", "", 68, kTop, {0, -30}, {700, 90}, kInk);
    Engine::Image* strip = Picture(p, "ClassBack", "stat_back", kTop, {0, -124}, {420, 64});
    card->_classIcon = Picture(strip->gameObject(), "ClassIcon", "heads/adv/icon", {0, 0.5f}, {8, 0}, {52, 52});
    card->_unitClass = Label(strip->gameObject(), "Class", "", kTextFont, kCentre, {24, 0}, {340, 60});
    // No caption, because the sprite itself is the close sign.
    card->_btnClose = PlainButton(p, "BtnClose", "", "button_close", kTopRight, kClosePos, kCloseSize);

    Engine::Image* figureBack = Picture(p, "FigureBack", "cell_background", kTopLeft, kFigureBackPos, kFigureBackSize);
    // An almost sizeless node that serves as the parent of the preview UpdateBonus creates; the
    // figure gets its size from its scale.
    Engine::GameObject* icon = Node(figureBack->gameObject(), "Figure", kCentre, kFigureFeet, {1, 1});
    card->_primaryIcon = icon;
    card->_handItemPosition = Node(p, "HandItem", kTopLeft, {80, kSlotsY - 60}, {1, 1});
    Engine::GameObject* bar = Node(p, "Health", kTopLeft, {50, -660}, {380, 26});
    Picture(*bar, "Back", "progress_bar_back", kCentre, {0, 0}, {380, 26});
    Engine::Image* fill = Picture(*bar, "Fill", "progress_bar_fill", kCentre, {0, 0}, {380, 26});
    // The fill amount UpdateBonus sets crops the image in this mode alone; in another mode the bar
    // would look full at any health.
    fill->type = Engine::ImageType::Filled;
    auto* health = bar->AddComponent<HealthBar>();
    health->frontBar = fill;
    card->_healthBar = health;

    card->_unitAttack = Stat(p, "Attack", -200, "sword", card->_attackBoard);
    card->_unitHp = Stat(p, "Health", -315, "heart", card->_hpBoard);
    card->_unitUpgrade = BuildUpgrade(p);
    BuildSlots(*card, p);
    BuildBetter(*card, p);

    // Points at the list inside the shared catalogue, which keeps owning it.
    card->_allItems = &ItemCatalogue::Shared().AllItems();
    card->_btnItems = PlainButton(p, "BtnItems", "All items", "button_yellow", kTopLeft, {90, kActionsY}, kActionSize);
    card->_btnClassChange =
        PlainButton(p, "BtnClassChange", "Class", "button_green", kTopLeft, {90, kActionsY - kActionStep}, kActionSize);
    Engine::TextLabel* cant = Label(p, "CantChangeClass", "Build an Archery to change class", 36, kTop, {0, -995},
                                    {900, 50}, Engine::Color::FromRgba8(170, 40, 30));
    // Hidden until ClassChange refuses for want of the archery.
    cant->gameObject().SetActive(false);
    card->_cantChangeClassHint = &cant->gameObject();

    card->_headsList = BuildHeadRow(p);
}

}  // namespace HWUnitInfoBuilder
