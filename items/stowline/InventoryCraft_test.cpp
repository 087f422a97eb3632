/*
 * Checks crafting from a grid of inventory slots, with shapeless recipes, shaped patterns, the
 * handler's groups and a view, and then the lookup that counts an item in an inventory. The craft
 * tests share a fixture that owns the items and recipes and records craft events. A test fills
 * slots, takes a snapshot of the nine grid slots, passes both to the controller and reads slots
 * and events back. The snapshot does not follow the inventory, so it must be taken again once
 * slots have changed.
 */
#include "items/stowline/InventoryController.h"
#include "items/stowline/InventoryUI.h"
#include "items/stowline/StowlineTestData.h"

#include <gtest/gtest.h>

namespace Stowline {
namespace {

using IC = InventoryController;
using Testing::MakeItem;
using Testing::StowlineTest;

// The recipes hold pointers to the fixture's own item members, so the items live as long as the
// recipes that name them.
class CraftTest : public StowlineTest {
protected:
    CraftTest() {
        // Stores a copy of the record, because the reference is meant for use during the call.
        handler->OnCraftItem +=
            [this](InventoryHandler*, const InventoryHandler::CraftItemEventArgs& a) { crafts.push_back(a); };
        plank.itemName = "Plank";
        recipe.numberOfFactors = 2;
        recipe.factors = {&wood, &stone};
        recipe.amountFactors = {2, 1};
        recipe.products = {&plank};
        recipe.amountProducts = {1};
        // Width comes first, then height: {1, 2} is one column of two rows, with one stick in
        // each.
        sticks.gridSize = {1, 2};
        sticks.pattern = {&stick, &stick};
        sticks.amountPattern = {1, 1};
        sticks.products = {&plank};
        sticks.amountProducts = {2};
    }
    // A 3 x 3 grid in slots 0..8 and two product slots.
    Inventory* Grid(std::vector<std::pair<int, Slot>> cells) {
        std::vector<Slot> slots = Empty(11);
        for (auto& [i, s] : cells) slots[static_cast<size_t>(i)] = s;
        return Inv(slots);
    }
    static CraftItemData GridOf(Inventory* inv) {
        std::vector<Item*> items;
        std::vector<int> amounts;
        for (int i = 0; i < 9; ++i) {
            items.push_back((*inv)[i].item);
            amounts.push_back((*inv)[i].amount);
        }
        return CraftItemData(items, amounts);
    }

    Item wood = MakeItem("Wood"), stone = MakeItem("Stone"), stick = MakeItem("Stick"), plank = MakeItem("Plank");
    Recipe recipe;
    PatternRecipe sticks;
    std::vector<InventoryHandler::CraftItemEventArgs> crafts;
};

// The recipe lists 2 wood before 1 stone while the grid has stone first, so order must not matter.
// Wood drops from 3 to 1, stone from 1 to none.
TEST_F(CraftTest, RecipeMatchesInAnyArrangementAndRemovesFactors) {
    Inventory* inv = Grid({{0, Slot(&stone, 1)}, {1, Slot(&wood, 3)}});
    CraftItemData r = IC::CraftItem(inv, GridOf(inv), true, &recipe, 2);
    ASSERT_FALSE(r.IsNullData());
    EXPECT_FALSE((*inv)[0]);
    EXPECT_EQ((*inv)[1].amount, 1);
    EXPECT_EQ((*inv)[9].item, &plank);
    ASSERT_EQ(crafts.size(), 1u);
    EXPECT_TRUE(crafts[0].wasCrafted);
    EXPECT_EQ(crafts[0].recipe, &recipe);

    Inventory* extra = Grid({{0, Slot(&stone, 1)}, {1, Slot(&wood, 3)}, {5, Slot(&stick, 1)}});
    EXPECT_TRUE(IC::CraftItem(extra, GridOf(extra), true, &recipe, 2).IsNullData());
    Inventory* few = Grid({{0, Slot(&stone, 1)}, {1, Slot(&wood, 1)}});
    EXPECT_TRUE(IC::CraftItem(few, GridOf(few), false, &recipe, 2).IsNullData());
    EXPECT_TRUE(IC::CraftItem(inv, GridOf(inv), false, &recipe, 0).IsNullData());  // fewer product slots
}

// In a grid of three columns, index 4 is row 1, column 1, and the cell below it is 4 + 3 = 7, so a
// 1 x 2 section placed there covers {4, 7}.
TEST_F(CraftTest, VerticalPatternFoundAtPlacementFour) {
    Inventory* inv = Grid({{4, Slot(&stick, 2)}, {7, Slot(&stick, 1)}});
    std::vector<int> used;
    IC::GetSectionFromGrid(GridOf(inv), {3, 3}, {1, 2}, 4, used);
    EXPECT_EQ(used, (std::vector<int>{4, 7}));

    CraftItemData r = IC::CraftItem(inv, GridOf(inv), {3, 3}, true, &sticks, 2);
    ASSERT_FALSE(r.IsNullData());
    EXPECT_EQ((*inv)[4].amount, 1);
    EXPECT_FALSE((*inv)[7]);
    EXPECT_EQ((*inv)[9].amount, 2);
    EXPECT_EQ(crafts.back().patternRecipe, &sticks);
    EXPECT_TRUE(crafts.back().wasCrafted);

    // The column at 4 and 7 still fits, but the stick in slot 0 lies outside it, so the pattern is
    // refused and nothing is taken.
    Inventory* third = Grid({{0, Slot(&stick, 1)}, {4, Slot(&stick, 1)}, {7, Slot(&stick, 1)}});
    EXPECT_TRUE(IC::CraftItem(third, GridOf(third), {3, 3}, true, &sticks, 2).IsNullData());
    EXPECT_EQ((*third)[0].amount, 1);

    PatternRecipe wide = sticks;
    wide.gridSize = {4, 1};
    EXPECT_TRUE(IC::CraftItem(inv, GridOf(inv), {3, 3}, false, &wide, 2).IsNullData());
}

TEST_F(CraftTest, CraftingIsAllOrNothing) {
    Item other = MakeItem("Other");
    Inventory* inv = Grid({{0, Slot(&stone, 1)}, {1, Slot(&wood, 3)}, {9, Slot(&other, 1)}, {10, Slot(&other, 1)}});
    crafts.clear();
    CraftItemData r = IC::CraftItem(inv, GridOf(inv), true, &recipe, 2);
    EXPECT_TRUE(r.IsNullData());
    EXPECT_EQ((*inv)[0].amount, 1);
    EXPECT_EQ((*inv)[1].amount, 3);
    // The failed attempt is still reported, so listeners must read wasCrafted before they treat
    // the event as a craft.
    ASSERT_EQ(crafts.size(), 1u);
    EXPECT_FALSE(crafts[0].wasCrafted);

    // A grid slot that refuses removal keeps everything in place.
    Inventory* guarded = Grid({{0, Slot(&stone, 1, false, SlotProtection::Add)}, {1, Slot(&wood, 3)}});
    // There is enough wood, 3 against 2, yet it must stay because the stone cannot be removed.
    EXPECT_TRUE(IC::CraftItem(guarded, GridOf(guarded), true, &recipe, 2).IsNullData());
    EXPECT_FALSE((*guarded)[9]);
    EXPECT_EQ((*guarded)[1].amount, 3);
}

TEST_F(CraftTest, GroupsAndHandlerSearch) {
    RecipeGroup group;
    group.id = 3;
    group.recipesList = {&recipe};
    group.receipePatternsList = {&sticks};
    handler->recipeAssets = {&group};
    Inventory* inv = Grid({{4, Slot(&stick, 1)}, {7, Slot(&stick, 1)}});
    // No recipe is passed, so the handler's groups are searched. The two calls differ in the
    // second flag: with false the stick pattern is left out, and the plain recipe needs wood and
    // stone, which this grid lacks.
    EXPECT_FALSE(IC::CraftItem(inv, GridOf(inv), {3, 3}, false, true, 2).IsNullData());
    EXPECT_TRUE(IC::CraftItem(inv, GridOf(inv), {3, 3}, false, false, 2).IsNullData());
    sticks.id = 8;
    EXPECT_EQ(handler->GetPatternRecipeWithID(3, 8), &sticks);
    EXPECT_EQ(handler->GetPatternRecipeWithID(4, 8), nullptr);
}

TEST_F(CraftTest, ViewCraftsOnlyTheExpectedProducts) {
    RecipeGroup group;
    group.receipePatternsList = {&sticks};
    handler->recipeAssets = {&group};
    Inventory* inv = Grid({{4, Slot(&stick, 1)}, {7, Slot(&stick, 1)}});
    auto* view = Engine::GameObject::Create("View")->AddComponent<InventoryUI>();
    view->SetInventory(inv);
    view->gridSize = {3, 3};
    view->productSlotsIndex = {9, 10};
    const CraftItemData grid = GridOf(inv);
    view->pattern = *grid.items;
    view->amount = *grid.amounts;
    // The pattern yields planks, so asking for wood must leave the sticks in place, and the same
    // snapshot then serves the second call.
    EXPECT_TRUE(view->CraftExpecting({&wood}).IsNullData());
    EXPECT_EQ((*inv)[4].amount, 1);
    EXPECT_FALSE(view->CraftExpecting({&plank}).IsNullData());
    EXPECT_EQ((*inv)[9].item, &plank);
    EXPECT_FALSE((*inv)[4]);
}

TEST(CraftSequenceTest, SequenceEqualOrGreter) {
    // The second list must reach the first at each position: 3 covers 2, but below 0 does not
    // cover 1. Empty lists pass, having no position to fail.
    EXPECT_TRUE(IC::SequenceEqualOrGreter({2, 0}, {3, 0}));
    EXPECT_FALSE(IC::SequenceEqualOrGreter({2, 1}, {2, 0}));
    EXPECT_TRUE(IC::SequenceEqualOrGreter({}, {}));
}

TEST_F(StowlineTest, CheckItemInInventory) {
    Inventory* inv = Inv({Slot::WithDurability(&potion, 3, 6), Slot(), Slot::WithDurability(&potion, 2, 6)});
    auto all = IC::CheckItemInInventory(inv, &potion, 5);
    ASSERT_TRUE(all.has_value());
    EXPECT_TRUE(all->hasItem);
    EXPECT_EQ(all->amount, 5);
    EXPECT_EQ(all->slotsWithItem, (std::vector<int>{0, 2}));
    // With the last flag set, amounts are not added across slots: neither 3 nor 2 reaches 5, so
    // the reported amount is 0, not a partial count.
    auto same = IC::CheckItemInInventory(inv, &potion, 5, nullptr, IC::AllInventoryFlags, IC::AllSlotFlags, true);
    EXPECT_FALSE(same->hasItem);
    EXPECT_EQ(same->amount, 0);
    EXPECT_FALSE(static_cast<bool>(*same));

    auto bounded = IC::CheckItemInInventory(inv, &potion, 1, nullptr, IC::AllInventoryFlags, IC::AllSlotFlags, false,
                                            false, {-1, 2});
    EXPECT_TRUE(bounded->hasItem);
    EXPECT_TRUE(
        Logged("Provided slot index to check is out of array bounds (index: -1 Array lenght: 3)\n The code "
               "continued to next index"));
    // An empty optional means no check took place, unlike a result whose hasItem is false.
    EXPECT_FALSE(IC::CheckItemInInventory(inv, &potion, 1, nullptr, InventoryProtection::Add).has_value());
    EXPECT_FALSE(IC::CheckItemInInventory(nullptr, &potion, 1).has_value());
    EXPECT_TRUE(Logged("Null inventory provided for CheckItemInInventory"));
}

}  // namespace
}  // namespace Stowline
