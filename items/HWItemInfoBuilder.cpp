// The item card template: ribbon and grade, name, picture on its grade
// background, class, minimum level, the two bonuses, and the buttons.
#include "items/HWInventory.h"
#include "items/HWItemInfo.h"
#include "items/ItemWindowsBuilder.h"
#include "shell/ui/UIHandler.h"

namespace ItemWindowsBuilder {

namespace {

using Engine::Vector2;

constexpr Vector2 kPanelSize{900, 1380};
constexpr Vector2 kRibbonPos{0, 40};
constexpr Vector2 kRibbonSize{720, 130};
constexpr Vector2 kCaptionPos{0, -130};
constexpr Vector2 kBackPos{0, -220};
constexpr Vector2 kBackSize{320, 320};
constexpr Vector2 kIconSize{250, 250};
constexpr float kClassY = -580;
constexpr float kLevelY = -690;
constexpr float kWeaponY = -800;
constexpr float kArmorY = -915;
constexpr Vector2 kStatSize{300, 96};
constexpr float kButtonsY = 60;
constexpr Vector2 kButtonSize{340, 140};

// Builds one line with an icon and caption on the left and the value box on the right, and returns
// the component that ItemInfo uses to fill in the number and the comparison.
BonusParamInfo* StatRow(Engine::GameObject& panel, const char* name, const char* icon, const char* caption, float y) {
    using namespace UiBuilder;
    Engine::GameObject* row = Node(panel, name, {0.5f, 1}, {0, y}, {700, kStatSize.y});
    Picture(*row, "Icon", icon, {0, 0.5f}, {20, 0}, {80, 80});
    Label(*row, "Caption", caption, 48, {0, 0.5f}, {120, 0}, {260, 90}, kInk)
        ->SetAlignment(Engine::TextAlignment::Left);
    auto* back = Picture(*row, "Value", "stat_back", {1, 0.5f}, {0, 0}, kStatSize);
    // Added to the box picture's own object, so the Image whose sprite changes to _backUp can be
    // reached from the component itself.
    auto* info = back->gameObject().AddComponent<BonusParamInfo>();
    info->_backUp = "stat_back_up";
    info->_backSame = "stat_back";
    // Shifted 20 to the left to leave room for the arrow at the right end.
    info->_value = Label(back->gameObject(), "Text", "--", 52, {0.5f, 0.5f}, {-20, 0}, {200, 90});
    // Both arrows occupy the same spot, so only one of them should be visible at a time.
    info->_up = &Picture(back->gameObject(), "Up", "arrow_up", {1, 0.5f}, {-16, 0}, {56, 56})->gameObject();
    info->_down = &Picture(back->gameObject(), "Down", "arrow_down", {1, 0.5f}, {-16, 0}, {56, 56})->gameObject();
    return info;
}

}  // namespace

// Fills two components: ItemInfo on the panel gets the parts that show the item, and HWItemInfo on
// the root gets what it needs for closing. The root stays inactive until both are complete.
void BuildItemInfo(Engine::GameObject& root) {
    using namespace UiBuilder;
    Root(root);
    root.SetActive(false);  // the window wakes up once its fields are wired
    auto* w = root.AddComponent<HWItemInfo>();
    w->_addToStack = true;
    Engine::GameObject& panel =
        Picture(root, "Panel", "window_background", {0.5f, 0.5f}, {0, 0}, kPanelSize)->gameObject();
    auto* info = panel.AddComponent<ItemInfo>();
    w->_itemInfo = info;
    // The index is the item's grade, the number after the bar: "Necklace2|1" gets "item_ribbon_1".
    for (size_t g = 0; g < info->_rarityRibons.size(); ++g) info->_rarityRibons[g] = "item_ribbon_" + std::to_string(g);
    info->_ribbon = Picture(panel, "Ribbon", "item_ribbon_0", {0.5f, 1}, kRibbonPos, kRibbonSize);
    info->_qualityText = Label(info->_ribbon->gameObject(), "Quality", "", 60, {0.5f, 0.5f}, {0, 0}, {680, 110});
    info->_caption = Label(panel, "Caption", "", 64, {0.5f, 1}, kCaptionPos, {860, 90}, kInk);
    auto* back = Picture(panel, "Back", "item_back_0", {0.5f, 1}, kBackPos, kBackSize);
    info->_icon = Picture(back->gameObject(), "Icon", "", {0.5f, 0.5f}, {0, 0}, kIconSize);
    auto* worn = Picture(back->gameObject(), "Worn", "button_green", {0.5f, 0}, {0, -34}, {240, 68});
    Label(worn->gameObject(), "Text", "Equipped", 44, {0.5f, 0.5f}, {0, 0}, {230, 64});
    // Refers to the whole badge, so switching it off hides the picture and its text together.
    info->_equipText = &worn->gameObject();
    auto* classBack = Picture(panel, "ClassBack", "stat_back", {0.5f, 1}, {0, kClassY}, {520, 84});
    info->_class = Label(classBack->gameObject(), "Class", "", 56, {0.5f, 0.5f}, {0, 0}, {500, 80});
    Engine::GameObject* level = Node(panel, "Level", {0.5f, 1}, {0, kLevelY}, {700, 80});
    Label(*level, "Caption", "Min. level", 48, {0, 0.5f}, {20, 0}, {400, 80}, kInk)
        ->SetAlignment(Engine::TextAlignment::Left);
    auto* levelBack = Picture(*level, "ValueBack", "stat_back", {1, 0.5f}, {0, 0}, {300, 80});
    info->_minLevelText = Label(levelBack->gameObject(), "Value", "", 52, {0.5f, 0.5f}, {0, 0}, {280, 80});
    info->_bonusParamWeapon = StatRow(panel, "Damage", "sword", "Damage", kWeaponY);
    info->_bonusParamArmor = StatRow(panel, "Health", "heart", "Health", kArmorY);

    // Equip and Remove share one place, since an item is either worn or not. With a width of 340
    // and centres at -190 and 190, a gap of 40 is left to the Forge button.
    info->_equipButton = TextButton(panel, "Equip", "Equip", "button_green", {0.5f, 0}, {-190, kButtonsY}, kButtonSize);
    info->_removeButton =
        TextButton(panel, "Remove", "Remove", "button_red", {0.5f, 0}, {-190, kButtonsY}, kButtonSize);
    HButton* forge = TextButton(panel, "Forge", "Forge", "button_blue", {0.5f, 0}, {190, kButtonsY}, kButtonSize);
    info->_forgeButton = forge;
    // The authored forge action: the inventory on its forge page.
    if (forge->_button)
        forge->_button->onClick += [w] {
            // The lambda may keep the plain pointer w because the button belongs to that window
            // and goes away with it.
            if (::UIHandler* host = w->UIHandler())
                host->CreateWindowNamed("HWInventory", std::make_shared<ObjectArray>(ObjectArray{
                                                           std::any(), std::any(), std::any(0), std::any(true)}));
        };
    // Centred, so it would overlap the other buttons. It is meant for the view-only form, where
    // Equip, Remove and Forge are hidden.
    HButton* ok = TextButton(panel, "Ok", "OK", "button_green", {0.5f, 0}, {0, kButtonsY}, kButtonSize);
    // ItemInfo shows or hides this button, while the window listens to it in order to close.
    info->_okButton = ok;
    w->_btnOk = ok;
    w->_btnClose = CloseButton(panel);
    // This wakes the window, and its Awake subscribes to whatever is set by then. Were _itemInfo
    // still empty, the OnHide hook would be skipped without a message and the card would not close
    // after equipping.
    root.SetActive(true);
}

}  // namespace ItemWindowsBuilder
