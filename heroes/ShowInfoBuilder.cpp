/*
 * Builds the hero panel's widgets under a parent and hands them to a ShowInfo component, which
 * fills them when a hero is shown. Small helpers make the stat boxes and an equipment inventory
 * whose item lists come from the shared catalogue. The component holds shared ownership of that
 * inventory and of the merged amulet list, next to the plain reference it works with. Texts set
 * here are only starting values.
 */
#include "heroes/ShowInfoBuilder.h"

#include "battle/HealthBar.h"
#include "heroes/HeadsList.h"
#include "heroes/ShowInfo.h"
#include "heroes/TeamTemplates.h"
#include "items/ItemCatalogue.h"
#include "items/stowline/Inventory.h"
#include "platform/core/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "shell/ui/UiBuilder.h"

#include <memory>
#include <string>

namespace {

// Anchor points run from 0 at the left or bottom to 1 at the right or top.
constexpr Engine::Vector2 kTop{0.5f, 1};
constexpr Engine::Vector2 kTopLeft{0, 1};
constexpr Engine::Vector2 kTopRight{1, 1};
constexpr Engine::Vector2 kCentre{0.5f, 0.5f};
constexpr Engine::Vector2 kPanelPos{0, 20};
constexpr Engine::Vector2 kPanelSize{1040, 940};
constexpr float kNameFont = 68;
constexpr float kTextFont = 40;
constexpr Engine::Vector2 kFigureBackPos{30, -170};
constexpr Engine::Vector2 kFigureBackSize{340, 380};
constexpr Engine::Vector2 kFigureFeet{0, -160};
constexpr float kRightX = -30;
constexpr Engine::Vector2 kStatSize{300, 96};
constexpr Engine::Vector2 kSlotSize{170, 170};
constexpr float kSlotStep = 200;
constexpr Engine::Color kInk = Engine::Color::FromRgba8(74, 52, 30);

// Both lists are indexed by roster place, so entry i of each belongs to the same hero and they
// need the same order and length. ShowInfo repeats the last entry for later places.
const char* const kNames[] = {"Aldric", "Brenna", "Corwin", "Dagny", "Edric"};
const char* const kStories[] = {
    "Left the mill to guard the road and never looked back.",
    "Grew up in the hills; no goblin has outrun her yet.",
    "A smith's son who learned to swing more than a hammer.",
    "Came with the spring caravans and stayed for the fights.",
    "Knows every hut of the valley and every trick of its keepers.",
};

// Returns the value label and hands the box out through back, because ShowInfo swaps the box's
// sprite when the stat has a bonus.
Engine::TextLabel* Stat(Engine::GameObject& panel, const char* name, float y, const char* icon,
                        Engine::Ref<Engine::Image>& back) {
    Engine::Image* box = UiBuilder::Picture(panel, name, "stat_back", kTopRight, {kRightX, y}, kStatSize);
    back = box;
    UiBuilder::Picture(box->gameObject(), "Icon", icon, {0, 0.5f}, {12, 0}, {72, 72});
    return UiBuilder::Label(box->gameObject(), "Value", "0", 46, {1, 0.5f}, {-12, 0}, {200, 80});
}

// The worn items: the amulet slot takes both kinds of amulet.
void BuildEquipment(ShowInfo& info) {
    ItemCatalogue& catalogue = ItemCatalogue::Shared();
    auto amulets = std::make_shared<Stowline::ItemGroup>();
    amulets->strId = "Amulet";
    // Appends the items of both groups to one list, since a slot takes a single whitelist. Null
    // groups are skipped.
    for (const auto& group : catalogue.Groups())
        if (group && (group->strId == "NecklaceShield" || group->strId == "NecklaceSword"))
            amulets->itemsList.insert(amulets->itemsList.end(), group->itemsList.begin(), group->itemsList.end());
    // The order must match the weapon, armor, amulet order in which ShowInfo reads the record, as
    // the position here becomes the slot index.
    Stowline::ItemGroup* lists[] = {catalogue.Group(1), catalogue.Group(2), amulets.get()};
    std::vector<Stowline::Slot> slots;
    // Slots start empty and get the list as a raw pointer, so the amulet group has to live as long
    // as the inventory; _ownedGroup sees to that.
    for (Stowline::ItemGroup* list : lists) slots.emplace_back(nullptr, 0, false, Stowline::Slot::kAll, list);
    auto inventory = std::make_shared<Stowline::Inventory>();
    inventory->SetName("HeroEquipment");
    inventory->SetAuthored(std::move(slots));
    // Called by hand after SetAuthored, so the slots are already in place when the inventory is
    // enabled.
    inventory->OnEnable();
    // Taken before the move below, which leaves the local pointer null.
    info._inventory = inventory.get();
    info._ownedInventory = std::move(inventory);
    info._ownedGroup = std::move(amulets);
}

}  // namespace

ShowInfo* BuildShowInfo(Engine::GameObject& parent, const ItemBonusProvider* bonusProvider) {
    using namespace UiBuilder;
    Engine::Image* panel = Picture(parent, "HeroPanel", "window_background", {0.5f, 0}, kPanelPos, kPanelSize);
    Engine::GameObject& p = panel->gameObject();
    auto* info = p.AddComponent<ShowInfo>();
    info->_bonusProvider = bonusProvider;
    info->unitName = Label(p, "Name", "", kNameFont, kTop, {0, -24}, {900, 84}, kInk);
    // The class colours read on a dark strip.
    Engine::Image* strip = Picture(p, "ClassBack", "stat_back", kTop, {0, -104}, {360, 60});
    info->classText = Label(strip->gameObject(), "Class", "", kTextFont, kCentre, {0, 0}, {340, 56});

    Engine::Image* figureBack = Picture(p, "FigureBack", "cell_background", kTopLeft, kFigureBackPos, kFigureBackSize);
    // A 1 by 1 node near the bottom of the box; UpdateBonus hangs each new figure under it.
    Engine::Image* icon = Picture(figureBack->gameObject(), "Figure", "", kCentre, kFigureFeet, {1, 1});
    icon->SetEnabled(false);  // only the parent of the figure
    info->primaryIcon = icon;
    Label(figureBack->gameObject(), "LvlCaption", "Lvl", 36, kTopLeft, {14, -10}, {80, 50}, kInk);
    info->lvlText = Label(figureBack->gameObject(), "Lvl", "1", 44, kTopLeft, {90, -8}, {90, 54}, kInk);
    info->xpText = Label(p, "Xp", "XP: 0/0", 36, kTopLeft, {30, -560}, {340, 50}, kInk);
    Engine::GameObject* bar = Node(p, "Health", kTopLeft, {50, -620}, {300, 24});
    Picture(*bar, "Back", "progress_bar_back", kCentre, {0, 0}, {300, 24});
    Engine::Image* fill = Picture(*bar, "Fill", "progress_bar_fill", kCentre, {0, 0}, {300, 24});
    // Lets SetFillAmount show only part of the picture, in the ratio of current to maximum hit
    // points.
    fill->type = Engine::ImageType::Filled;
    auto* health = bar->AddComponent<HealthBar>();
    health->frontBar = fill;
    info->healthBar = health;

    // The boxes are 115 apart and 96 high, which leaves a gap of 19.
    info->attr1 = Stat(p, "Attack", -170, "sword", info->attr1Back);
    info->attr2 = Stat(p, "Health", -285, "heart", info->attr2Back);
    info->unitDesc = Label(p, "Story", "", 34, kTopRight, {kRightX, -390}, {600, 150}, kInk);

    Engine::GameObject* items = Node(p, "Equipment", kTopRight, {kRightX - 15, -560}, {3 * kSlotStep, 180});
    for (int i = 0; i < 3; ++i) {
        // Counts back from the right edge: slots 0, 1 and 2 land at -400, -200 and 0, and with a
        // width of 170 they stand 30 apart.
        const float x = -static_cast<float>(2 - i) * kSlotStep;
        Engine::Image* slot =
            Picture(*items, "Slot" + std::to_string(i), "cell_background", {1, 0.5f}, {x, 0}, kSlotSize);
        // The label's object is kept, not the label, because UpdateBonus shows the plus sign by
        // activating the object when the slot has no worn item.
        info->placeHolders[static_cast<size_t>(i)] =
            &Label(slot->gameObject(), "Empty", "+", 90, kCentre, {0, 0}, kSlotSize, kInk)->gameObject();
        info->itemIcons[static_cast<size_t>(i)] = Picture(slot->gameObject(), "Item", "", kCentre, {0, 0}, {140, 140});
    }
    BuildEquipment(*info);

    info->_headsList = BuildHeadRow(p);
    info->_names.assign(std::begin(kNames), std::end(kNames));
    info->_stories.assign(std::begin(kStories), std::end(kStories));
    return info;
}
