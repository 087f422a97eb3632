/*
 * Drives the forge through the real inventory window: each test sets coins and inventory in the
 * save, opens the page, then taps cells and buttons and compares the save with what is shown. The
 * save must be filled before OpenForge, because the grid is built from it when the page opens. The
 * cases cover a paid merge, too few coins, stacks that can't merge, and a stack that shrinks
 * between selection and payment.
 */
#include "items/ItemForge.h"

#include "items/HWInventory.h"
#include "items/ItemWindowsFixture.h"

namespace {

class ForgeTest : public ItemWindowsFixture {
protected:
    ForgeTest() { save.savedSlots.emplace_back("Forgery", 0); }
    ItemForge* OpenForge() {
        auto* w = Open<HWInventory>("HWInventory", {std::any(), std::any(), std::any(0), std::any(true)});
        return w ? w->gameObject().GetComponentInChildren<ItemForge>() : nullptr;
    }
    // Counts active children only. Cells of a cleared grid stay under the parent, inactive, until
    // the frame ends, so a plain child index could give an old cell right after a merge.
    static ItemCell* Cell(ItemForge* f, int i) {
        Engine::Transform& t = f->_parent->transform();
        int live = 0;
        for (int c = 0; c < t.childCount(); ++c) {
            Engine::GameObject& go = t.GetChild(c)->gameObject();
            if (go.activeSelf() && live++ == i) return go.GetComponent<ItemCell>();
        }
        return nullptr;
    }
    // Each copy adds one direct child, the background, with the item picture nested below it;
    // three copies therefore count as 3, not 6.
    static int PlacesFilled(ItemForge* f) {
        int n = 0;
        for (auto& place : f->_cells)
            for (int c = 0; c < place->transform().childCount(); ++c)
                n += place->transform().GetChild(c)->gameObject().activeSelf() ? 1 : 0;
        return n;
    }
    static std::string Price(ItemForge* f) { return f->_forgePrice->text(); }
};

TEST_F(ForgeTest, ThreeCopiesAndFiveHundredCoinsMakeTheNextGrade) {
    save.soft = 600;
    // Two swords are one short of a merge, and four armors leave one over after it.
    save.inventory = {"Sword2|0", "Sword2|0", "Armor2|3", "Armor2|3", "Armor2|3", "Armor2|3"};
    ItemForge* forge = OpenForge();
    ASSERT_NE(forge, nullptr);
    // "Armor2|3" sorts before "Sword2|0": the second cell is the short stack.
    ItemCell* sword = Cell(forge, 1);
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->_back->color().r, sword->_grey.r);
    Tap(&sword->gameObject());
    EXPECT_EQ(forge->SelectedCount(), 0);

    Tap(&Cell(forge, 0)->gameObject());
    EXPECT_EQ(forge->SelectedCount(), 3);
    EXPECT_EQ(PlacesFilled(forge), 3);
    EXPECT_TRUE(forge->_forgeBtnGlow->activeSelf());
    EXPECT_EQ(forge->_forgeBtn->State(), ButtonState::SELECTED);
    EXPECT_TRUE(forge->_forgeBtn->_button->interactable());
    EXPECT_EQ(Price(forge), "500<sprite=\"icons_currency\" index=4>");
    EXPECT_EQ(forge->_furnaceAnimator->CurrentStateName(), "Activated");
    Screenshot("forge_selected.png");

    Tap(&forge->_forgeBtn->gameObject());
    // 600 coins less the price of 500.
    EXPECT_EQ(save.soft, 100);
    // Four armors less three leave one, the new grade is added, and the swords are untouched.
    EXPECT_EQ(save.Inventory(),
              (std::vector<Saver::ItemsInventory>{{"Armor2|3", 1}, {"Armor2|4", 1}, {"Sword2|0", 2}}));
    EXPECT_EQ(forge->SelectedCount(), 0);
    EXPECT_EQ(PlacesFilled(forge), 0);
    // The grid is rebuilt at once; the back button waits out the animation.
    EXPECT_EQ(Cell(forge, 1)->_item->sprite(), "item_Armor2_4");
    // These 20 frames must outlast the first wait of 0.15 seconds, and the 170 after them the
    // second of 2.65.
    Frame(20);
    EXPECT_FALSE(forge->_btnBack->_button->interactable());
    Frame(170);
    EXPECT_TRUE(forge->_btnBack->_button->interactable());
    // The merge emptied the selection, so the end of the animation finds no three copies and keeps
    // the button off.
    EXPECT_FALSE(forge->_forgeBtn->_button->interactable());
}

TEST_F(ForgeTest, TooFewCoinsLeaveTheButtonDisabled) {
    save.soft = 499;
    save.inventory = {"Armor2|3", "Armor2|3", "Armor2|3"};
    ItemForge* forge = OpenForge();
    Tap(&Cell(forge, 0)->gameObject());
    EXPECT_EQ(forge->SelectedCount(), 3);
    EXPECT_TRUE(forge->_forgeBtnGlow->activeSelf());
    EXPECT_FALSE(forge->_forgeBtn->_button->interactable());
    Frame();
    EXPECT_EQ(Price(forge), "500<sprite=\"icons_currency\" index=5>");
    Screenshot("forge_no_coins.png");
    Tap(&forge->_forgeBtn->gameObject());
    // Pressed directly as well as tapped: whether the button or the payment refuses, no coin or
    // item may go.
    forge->_forgeBtn->_button->Press();
    EXPECT_EQ(save.soft, 499);
    EXPECT_EQ(save.inventory.size(), 3u);
    Tap(&forge->_btnBack->gameObject());
    EXPECT_EQ(forge->SelectedCount(), 0);
    EXPECT_FALSE(forge->_forgeBtnGlow->activeSelf());
}

TEST_F(ForgeTest, TopGradesAndPotionsCannotBeSelected) {
    save.soft = 5000;
    // Three copies each and plenty of coins, so only the grade and the kind of item can be what
    // rules them out.
    save.inventory = {"Sword2|6", "Sword2|6", "Sword2|6", "HpPotion|0", "HpPotion|0", "HpPotion|0"};
    ItemForge* forge = OpenForge();
    for (int i = 0; i < 2; ++i) {
        ItemCell* cell = Cell(forge, i);
        EXPECT_EQ(cell->_count->color().g, cell->_grey.g);
        Tap(&cell->gameObject());
        EXPECT_EQ(forge->SelectedCount(), 0);
    }
}

TEST_F(ForgeTest, AStackThatShrankAfterSelectionIsNotPaidFor) {
    save.soft = 600;
    save.inventory = {"Armor2|3", "Armor2|3", "Armor2|3"};
    ItemForge* forge = OpenForge();
    Tap(&Cell(forge, 0)->gameObject());
    save.inventoryRemove("Armor2|3");  // worn from a card meanwhile
    // The page still counts three selected and the coins would suffice; only the recount in Forge,
    // which finds two, prevents the payment.
    forge->_forgeBtn->_button->Press();
    EXPECT_EQ(save.soft, 600);
    EXPECT_EQ(save.inventory.size(), 2u);
}

}  // namespace
