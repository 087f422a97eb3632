/*
 * Runs the real inventory window against a prepared save and checks what a player would see and
 * change. Each test fills the save first, opens the window with the argument list that Init
 * expects, then taps cells or buttons and reads back the grid, the save and the dispatcher events.
 * Closing takes several frames, so a test that opens a second window, or checks that one is gone,
 * runs 30 frames after the close.
 */
#include "items/HWInventory.h"

#include "items/HWItemInfo.h"
#include "items/ItemCell.h"
#include "items/ItemTutorialHooks.h"
#include "items/ItemWindowsFixture.h"
#include "shell/Dispatcher.h"

namespace {

class InventoryTest : public ItemWindowsFixture {
protected:
    // The default list means no group, no hero and slot 0, so all items are shown. A fourth entry
    // asks for the forge page.
    HWInventory* OpenInventory(ObjectArray args = {std::any(), std::any(), std::any(0)}) {
        return Open<HWInventory>("HWInventory", std::move(args));
    }
    // The grid's live cells: filled ones first, then the empty places.
    static std::vector<Engine::GameObject*> Cells(HWInventory* w) {
        std::vector<Engine::GameObject*> out;
        Engine::Transform& t = w->_parent->transform();
        // Children that are switched off but still attached to the grid are not counted.
        for (int i = 0; i < t.childCount(); ++i)
            if (t.GetChild(i)->gameObject().activeSelf()) out.push_back(&t.GetChild(i)->gameObject());
        return out;
    }
    // A filled cell is told from an empty place by its ItemCell component alone.
    static int Filled(const std::vector<Engine::GameObject*>& cells) {
        int n = 0;
        for (auto* c : cells) n += c->GetComponent<ItemCell>() ? 1 : 0;
        return n;
    }
};

TEST_F(InventoryTest, TheGridShowsEveryStackOfTheTabAndAtLeastThirtyPlaces) {
    Engine::GameObject* handed = nullptr;
    // Set before opening, because the window calls the hook while it fills its grid.
    ItemTutorialHooks::Hooks().showHandItemInv = [&](Engine::GameObject* cell) { handed = cell; };
    HWInventory* w = OpenInventory();
    ASSERT_NE(w, nullptr);
    auto cells = Cells(w);
    EXPECT_EQ(cells.size(), 30u);
    EXPECT_EQ(Filled(cells), 0);
    EXPECT_EQ(handed, cells[0]);  // the tutorial gets the first, empty, cell
    // The hook holds a reference to the local handed, so it must be gone before the test ends.
    ItemTutorialHooks::Hooks() = {};
    w->Hide();
    Frame(30);

    // Six strings form three stacks: four equal swords, one armour and one potion. The weapon tab
    // therefore shows one filled cell with the count 4 and 29 empty places.
    save.inventory = {"Sword2|0", "Sword2|0", "Sword2|0", "Sword2|0", "Armor2|1", "HpPotion|0"};
    w = OpenInventory({std::any(ItemCatalogue::Shared().Group(1)), std::any(), std::any(0)});
    cells = Cells(w);
    ASSERT_EQ(cells.size(), 30u);
    EXPECT_EQ(Filled(cells), 1);
    auto* sword = cells[0]->GetComponent<ItemCell>();
    EXPECT_EQ(sword->_count->text(), "4");
    EXPECT_EQ(sword->_back->sprite(), "item_back_0");
    EXPECT_EQ(sword->_item->sprite(), "item_Sword2_0");
    Screenshot("inventory_weapons.png");

    // Tabs: all items, then the potions.
    w->_inventoryTabMenu->OnTabClick(InventoryTabsType::MAIN);
    Frame();
    EXPECT_EQ(Filled(Cells(w)), 3);
    w->_inventoryTabMenu->OnTabClick(InventoryTabsType::POTIONS);
    Frame();
    EXPECT_EQ(Filled(Cells(w)), 1);
    w->Hide();
    Frame(30);

    // More stacks than places: every one of them stays reachable.
    save.inventory.clear();
    // Seven names in five grades give 35 different strings and so 35 stacks, five more than the
    // minimum of 30 places.
    for (int i = 0; i < 5; ++i)
        for (const char* name : {"Sword2", "Sword3", "Bow2", "Armor2", "Armor3", "Necklace1", "Necklace2"})
            save.inventory.push_back(std::string(name) + "|" + std::to_string(i));
    w = OpenInventory();
    cells = Cells(w);
    EXPECT_EQ(cells.size(), 35u);
    EXPECT_EQ(Filled(cells), 35);
    Screenshot("inventory_all.png");
}

TEST_F(InventoryTest, ACellOpensTheCardAndEquippingClosesBoth) {
    save.heroes = {{"hero1", 2, "", "Armor2|0", "", ""}};
    save.inventory = {"Armor2|3"};
    HWInventory* w = OpenInventory({std::any(), std::any(&save.heroes[0]), std::any(0)});
    // A Ref can still be asked whether its object exists after the window is destroyed, when the
    // raw pointer w may no longer be used.
    Engine::Ref<Engine::GameObject> inventory = &w->gameObject();
    Tap(Cells(w)[0]);
    // The card was opened last, so it is at the back of the stack, above the inventory.
    auto* card = host->StackWidget().Items().back();
    ASSERT_NE(dynamic_cast<HWItemInfo*>(card), nullptr);
    ItemInfo* info = static_cast<HWItemInfo*>(card)->_itemInfo.Get();
    EXPECT_EQ(info->ItemName(), "Armor2|3");
    EXPECT_TRUE(info->_equipButton->_button->interactable());
    Screenshot("item_card_hero.png");

    int equipped = 0;
    // Kept in a variable so that the same handler can be taken off again; it refers to a local
    // counter.
    auto counter = Dispatcher::NoArgHandler([&] { ++equipped; });
    Dispatcher::OnItemEquiped += counter;
    Tap(&info->_equipButton->gameObject());
    Dispatcher::OnItemEquiped -= counter;
    EXPECT_EQ(equipped, 1);
    EXPECT_EQ(save.heroes[0].armor, "Armor2|3");
    EXPECT_EQ(save.inventory, (std::vector<std::string>{"Armor2|0"}));  // the old one came back, same size
    // The closing flag is set at once, but the object lives on until the frames below have run.
    EXPECT_TRUE(w->IsClosing());
    Frame(30);
    EXPECT_FALSE(inventory.IsValid());
    EXPECT_EQ(host->StackWidget().Count(), 0);
}

TEST_F(InventoryTest, TheForgePageNeedsAForge) {
    // The fourth argument asks for the forge page, but without a "Forgery" in the save the window
    // stays on the items and plays the hint.
    HWInventory* w = OpenInventory({std::any(), std::any(), std::any(0), std::any(true)});
    EXPECT_FALSE(w->OnForgePage());
    EXPECT_EQ(w->_forgeNeededClass->CurrentStateName(), "Hint");
    EXPECT_FALSE(w->_btnForgeGrey->_button->interactable());
    w->Hide();
    Frame(30);

    save.savedSlots.emplace_back("Forgery", 0);
    w = OpenInventory({std::any(), std::any(), std::any(0), std::any(true)});
    EXPECT_TRUE(w->OnForgePage());
    EXPECT_FLOAT_EQ(w->_mainGroup->alpha, 0.f);
    EXPECT_TRUE(w->_forgeGroup->blocksRaycasts);
    Tap(&w->_btnForgeBackToInventory->gameObject());
    // Back and the forge button switch pages within the same window; nothing is reopened.
    EXPECT_FALSE(w->OnForgePage());
    EXPECT_FALSE(w->_forgeGroup->blocksRaycasts);
    Tap(&w->_btnForgeItems->gameObject());
    EXPECT_TRUE(w->OnForgePage());
}

TEST_F(InventoryTest, ClosingTwiceClosesOnce) {
    HWInventory* w = OpenInventory();
    int shown = 0;
    // Counts only the events that carry true, the ones that bring the panel back. The second Hide
    // comes before any frame has run, while the window still exists.
    auto counter = Dispatcher::OneArgHandler([&](const std::any& a) { shown += std::any_cast<bool>(a) ? 1 : 0; });
    Dispatcher::OnBottomPanelShowHide += counter;
    Tap(&w->_close->gameObject());
    w->Hide();
    Dispatcher::OnBottomPanelShowHide -= counter;
    EXPECT_EQ(shown, 1);
}

}  // namespace
