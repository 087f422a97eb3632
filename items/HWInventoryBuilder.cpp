// The inventory window template: the item page (tabs and grid) and the
// forge page (furnace, three places, forge button, grid).
#include "items/HWInventory.h"
#include "items/InventoryTab.h"
#include "items/InventoryTabMenu.h"
#include "items/ItemCatalogue.h"
#include "items/ItemForge.h"
#include "items/ItemWindowsBuilder.h"
#include "items/SignMerge.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Canvas.h"
#include "shell/ui/StateUpdaterButtonForgeItems.h"

namespace ItemWindowsBuilder {

namespace {

using Engine::Vector2;

// Sizes and offsets are in the panel's own units. Y values are negative because most elements hang
// from an anchor at the top edge.
constexpr Vector2 kPanelSize{1000, 1760};
constexpr Vector2 kHeaderSize{920, 150};
constexpr Vector2 kTabSize{130, 110};
// Seven tabs at this step have centres from -408 to 408; with a width of 130 they span 946, which
// still fits the panel's 1000.
constexpr float kTabStep = 136;
constexpr float kTabsTop = -180;
constexpr Vector2 kItemGridPos{0, -310};
constexpr Vector2 kItemGridSize{960, 1150};
constexpr Vector2 kPageButtonSize{420, 130};
constexpr float kPageButtonY = 40;
constexpr Vector2 kFurnacePos{0, -170};
constexpr Vector2 kFurnaceSize{300, 300};
constexpr float kPlacesY = -500;
constexpr float kPlaceStep = 180;
constexpr Vector2 kPlaceSize{150, 150};
constexpr Vector2 kBoardPos{0, -665};
constexpr Vector2 kForgeButtonPos{150, -760};
constexpr Vector2 kForgeButtonSize{420, 150};
constexpr Vector2 kBackButtonPos{-250, -770};
constexpr Vector2 kBackButtonSize{300, 130};
constexpr Vector2 kForgeGridPos{0, -950};
constexpr Vector2 kForgeGridSize{960, 770};

// Tab icons in the order of InventoryTabsType.
constexpr const char* kTabIcons[] = {
    "star", "item_Sword2_2", "item_Armor2_2", "item_Necklace1_2", "item_Necklace2_2", "tab_rings", "item_HpPotion_2"};

// Both pages fill the same panel, so they lie on top of each other. The canvas group decides which
// one is seen and which one takes taps, while the page object itself stays active.
Engine::CanvasGroup* Page(Engine::GameObject& panel, const char* name, bool visible) {
    Engine::GameObject* page = UiBuilder::Fill(panel, name);
    auto* group = page->AddComponent<Engine::CanvasGroup>();
    group->alpha = visible ? 1.f : 0.f;
    // Alpha 0 only makes a page transparent. Without these two switches a hidden page would still
    // catch the taps meant for the one beneath it.
    group->blocksRaycasts = visible;
    group->interactable = visible;
    return group;
}

// The index i picks the icon, the InventoryTabsType value and the catalogue group, so these three
// orders must agree. The menu's _tabs and _itemGroups are filled in step and share that index too.
void BuildTabs(Engine::GameObject& page, HWInventory& w) {
    Engine::GameObject* bar = UiBuilder::Node(page, "Tabs", {0.5f, 1}, {0, kTabsTop}, {kPanelSize.x, kTabSize.y});
    bar->SetActive(false);  // wired before the menu wakes up
    auto* menu = bar->AddComponent<InventoryTabMenu>();
    ItemCatalogue& catalogue = ItemCatalogue::Shared();
    constexpr int kTabs = static_cast<int>(std::size(kTabIcons));
    for (int i = 0; i < kTabs; ++i) {
        // The middle index is 3, which puts tab 0 at (0 - 3) * 136 = -408, tab 3 at 0 and tab 6 at
        // 408.
        const float x = (static_cast<float>(i) - static_cast<float>(kTabs - 1) / 2) * kTabStep;
        auto* img = UiBuilder::Picture(*bar, "Tab" + std::to_string(i), "tab_normal", {0.5f, 0.5f}, {x, 0}, kTabSize);
        auto* tab = img->gameObject().AddComponent<InventoryTab>();
        tab->_image = img;
        tab->_normal = "tab_normal";
        tab->_selected = "tab_selected";
        tab->_icon = UiBuilder::Picture(img->gameObject(), "Icon", kTabIcons[i], {0.5f, 0.5f}, {0, 0}, {84, 84});
        // The icon covers much of the tab, so it is kept out of hit testing and the tap lands on
        // the tab picture.
        tab->_icon->raycastTarget = false;
        tab->_type = static_cast<InventoryTabsType>(i);
        Stowline::ItemGroup* group = catalogue.Group(i);
        // Decided once, while building: a tab with no group or an empty one stays unusable. Its
        // entry is still added below, even when null, to keep the two lists aligned.
        tab->_interactable = group && !group->itemsList.empty();
        menu->_tabs.emplace_back(tab);
        menu->_itemGroups.push_back(group);
    }
    bar->SetActive(true);
    w._inventoryTabMenu = menu;
}

// Leaves the page inactive. The caller has to switch it on again once the remaining fields are
// set.
void BuildForgePage(Engine::GameObject& page, HWInventory& w) {
    using namespace UiBuilder;
    page.SetActive(false);  // the forge fills itself when the page wakes up
    auto* furnace = Picture(page, "Furnace", "furnace", {0.5f, 1}, kFurnacePos, kFurnaceSize);
    w._furnaceAnimator = furnace->gameObject().AddComponent<Engine::Animator>("Furnace");
    auto* forge = page.AddComponent<ItemForge>();
    // The window and the forge drive the same furnace animator.
    forge->_furnaceAnimator = w._furnaceAnimator;
    // The offset i - 1 centres exactly three places, at -180, 0 and 180; another number of copies
    // would need another formula.
    for (int i = 0; i < ItemForge::kCopies; ++i) {
        auto* place = Picture(page, "Place" + std::to_string(i), "furnace_place", {0.5f, 1},
                              {static_cast<float>(i - 1) * kPlaceStep, kPlacesY}, kPlaceSize);
        forge->_cells[static_cast<size_t>(i)] = &place->gameObject();
    }
    auto* board =
        Label(page, "Board", "Put three equal items into the furnace", 44, {0.5f, 1}, kBoardPos, {900, 80}, kInk);
    forge->_boardInfoAnimator = board->gameObject().AddComponent<Engine::Animator>("ForgeBoard");
    // Created before the button so that the button, a later sibling, is drawn over it. At 480 by
    // 210 it is 60 larger than the button in both directions and shows around its edge.
    auto* glow = Picture(page, "Glow", "forge_glow", {0.5f, 1}, {kForgeButtonPos.x, kForgeButtonPos.y + 20},
                         {kForgeButtonSize.x + 60, kForgeButtonSize.y + 60});
    glow->raycastTarget = false;
    glow->gameObject().SetActive(false);
    forge->_forgeBtnGlow = &glow->gameObject();
    HButton* forgeBtn =
        TextButton(page, "ForgeButton", "Forge", "button_green", {0.5f, 1}, kForgeButtonPos, kForgeButtonSize);
    // Moves the caption to the top of the button, because the price label added below takes the
    // bottom part.
    Engine::RectTransform::Of(forgeBtn->_label->gameObject()).Place({0.5f, 1}, {0, -8}, {380, 80});
    forge->_forgeBtn = forgeBtn;
    forge->_forgePrice = Label(forgeBtn->gameObject(), "Price", "", 44, {0.5f, 0}, {0, 10}, {300, 60});
    HButton* back = TextButton(page, "Back", "Back", "button_blue", {0.5f, 1}, kBackButtonPos, kBackButtonSize);
    // One Back button is known to both the forge and the window.
    forge->_btnBack = back;
    w._btnForgeBackToInventory = back;
    Engine::GameObject* area = Node(page, "ForgeGrid", {0.5f, 1}, kForgeGridPos, kForgeGridSize);
    forge->_parent = CellGrid(*area);
}

}  // namespace

// Everything is assembled under an inactive root, so no Awake runs until the last line, when the
// fields of the window, the tab menu and the forge are set.
void BuildInventory(Engine::GameObject& root) {
    using namespace UiBuilder;
    Root(root);
    root.SetActive(false);  // the window wakes up once its fields are wired
    auto* w = root.AddComponent<HWInventory>();
    w->_addToStack = true;
    Engine::GameObject& panel =
        Picture(root, "Panel", "window_background", {0.5f, 0.5f}, {0, 0}, kPanelSize)->gameObject();
    Engine::GameObject& header =
        Picture(panel, "Header", "window_header", {0.5f, 1}, {0, 30}, kHeaderSize)->gameObject();
    Label(header, "Title", HButton::StyledCaption("Inventory", HFontStyle::YELLOW, false), 72, {0.5f, 0.5f}, {0, 0},
          {800, 140});

    Engine::CanvasGroup* main = Page(panel, "Items", true);
    w->_mainGroup = main;
    BuildTabs(main->gameObject(), *w);
    Engine::GameObject* area = Node(main->gameObject(), "Grid", {0.5f, 1}, kItemGridPos, kItemGridSize);
    w->_parent = CellGrid(*area);
    HButton* toForge = TextButton(main->gameObject(), "ForgeTab", "Forge", "button_blue", {0.5f, 0}, {0, kPageButtonY},
                                  kPageButtonSize);
    // The same button fills both fields: the one that opens the forge is also the one shown grey
    // and unusable while there is no forge.
    w->_btnForgeItems = toForge;
    w->_btnForgeGrey = toForge;
    auto* greyer = toForge->gameObject().AddComponent<StateUpdaterButtonForgeItems>();
    greyer->_image = toForge->_targetImage;
    greyer->_button = toForge->_button;
    auto* sign = Picture(toForge->gameObject(), "MergeSign", "merge_sign", {1, 1}, {10, 10}, {64, 64});
    sign->raycastTarget = false;
    // The component sits on the button and not on the sign, so it stays active while the sign
    // object is switched off.
    toForge->gameObject().AddComponent<SignMerge>()->sign = &sign->gameObject();
    w->_forgeNeededClass = toForge->gameObject().AddComponent<Engine::Animator>("ForgeHint");

    Engine::CanvasGroup* forgePage = Page(panel, "Forge", false);
    w->_forgeGroup = forgePage;
    BuildForgePage(forgePage->gameObject(), *w);

    w->_close = CloseButton(panel);
    // Undoes the SetActive(false) in BuildForgePage. The root is still inactive, so nothing wakes
    // here; the page stays out of sight through its canvas group.
    forgePage->gameObject().SetActive(true);
    root.SetActive(true);
}

}  // namespace ItemWindowsBuilder
