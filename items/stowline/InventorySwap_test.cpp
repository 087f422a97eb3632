/*
 * Exercises how InventoryController moves and exchanges items inside one inventory and between
 * two, checking the slots and the raised events together. Inv builds an inventory from a list of
 * slots, and the fixture collects events in swaps, adds, thruSwaps and changes. ClearEvents runs
 * after the set-up and before the calls under test, so that the counts cover those calls alone.
 * The slot-to-slot partial moves return the amount that was not moved: 0 means everything went,
 * and the requested amount back means a refusal. SwapItemThruInventories, which names no slots,
 * answers with true or false instead.
 */
#include "items/ItemTestData.h"
#include "items/stowline/InventoryController.h"
#include "items/stowline/StowlineTestData.h"

#include <gtest/gtest.h>

namespace Stowline {
namespace {

using IC = InventoryController;
using Testing::StowlineTest;

// An exchange carries the item, amount and durability across, while whitelist and protection
// belong to the slot and stay. Both whitelists admit both items, so neither blocks the exchange.
// Slot 0 ends with 5 potions under listA, and slot 4 with 3 swords of durability 2 under listB.
TEST_F(StowlineTest, WholeExchangeKeepsSlotProperties) {
    ItemGroup listA, listB;
    listA.itemsList = {&sword, &potion};
    listB.itemsList = {&sword, &potion};
    std::vector<Slot> slots = Empty(5);
    slots[0] = Slot(&sword, 3, false, Slot::kAll, &listA, 2, &sword);
    slots[4] = Slot(&potion, 5, false, static_cast<SlotProtection>(7), &listB, 6, &potion);
    Inventory* inv = Inv(slots);
    ClearEvents();
    IC::SwapItemsInSlots(inv, 0, 4);
    EXPECT_EQ((*inv)[0].item, &potion);
    EXPECT_EQ((*inv)[0].amount, 5);
    EXPECT_EQ((*inv)[0].whitelist, &listA);
    EXPECT_EQ((*inv)[0].interative, Slot::kAll);
    EXPECT_EQ((*inv)[4].item, &sword);
    EXPECT_EQ((*inv)[4].amount, 3);
    EXPECT_EQ((*inv)[4].durability(), 2);
    EXPECT_EQ((*inv)[4].whitelist, &listB);
    ASSERT_EQ(swaps.size(), 1u);
    EXPECT_EQ(swaps[0].nativeItem, &sword);
    EXPECT_EQ(swaps[0].targetItem, &potion);
    // A whole exchange leaves the event's amount unset, which tells it apart from a partial move.
    EXPECT_FALSE(swaps[0].amount.has_value());

    // Slot 1 is empty, so there is nothing to move and the call ends in a logged message.
    IC::SwapItemsInSlots(inv, 1, 0);
    EXPECT_TRUE(Logged("Null item provided for SwapItemsInCertainAmountInSlots"));
}

// The third Slot argument marks slots 1 and 2 as product slots. Items may leave such a slot, but
// only for an empty one, and none may be put in. Of the three calls just the last succeeds, hence
// the single event at the end.
TEST_F(StowlineTest, ProductSlotsInExchanges) {
    std::vector<Slot> slots = {Slot(&sword, 1), Slot(nullptr, 0, true), Slot(&potion, 2, true), Slot()};
    Inventory* inv = Inv(slots);
    ClearEvents();
    IC::SwapItemsInSlots(inv, 0, 1);  // into a product slot: refused
    EXPECT_EQ((*inv)[0].item, &sword);
    IC::SwapItemsInSlots(inv, 2, 0);  // out of a product slot onto an occupied one: nothing
    EXPECT_EQ((*inv)[2].item, &potion);
    IC::SwapItemsInSlots(inv, 2, 3);
    EXPECT_EQ((*inv)[3].item, &potion);
    EXPECT_EQ(swaps.size(), 1u);
}

TEST_F(StowlineTest, PartialMovesInOneInventory) {
    Inventory* inv = Inv({Slot::WithDurability(&sword, 5, 3), Slot()});
    ClearEvents();
    // Splitting a stack copies its durability to the new one: 5 swords of durability 3 become 3
    // and 2, both still at 3.
    EXPECT_EQ(IC::SwapItemsInCertainAmountInSlots(inv, 0, 1, 2), 0);
    EXPECT_EQ((*inv)[0].amount, 3);
    EXPECT_EQ((*inv)[0].durability(), 3);
    EXPECT_EQ((*inv)[1].amount, 2);
    EXPECT_EQ((*inv)[1].durability(), 3);
    ASSERT_EQ(swaps.size(), 1u);
    EXPECT_EQ(swaps[0].amount, 2);

    // Onto a stack of 8 (max 10): fills it, only the swap event.
    Inventory* stacks = Inv({Slot::WithDurability(&sword, 5, 6), Slot::WithDurability(&sword, 8, 6)});
    ClearEvents();
    // Of the 4 requested only 10 - 8 = 2 fit, so 2 come back as the remainder and the source keeps
    // 5 - 2 = 3. The event reports the 2 that moved, not the 4 asked for.
    EXPECT_EQ(IC::SwapItemsInCertainAmountInSlots(stacks, 0, 1, 4), 2);
    EXPECT_EQ((*stacks)[1].amount, 10);
    EXPECT_EQ((*stacks)[0].amount, 3);
    EXPECT_TRUE(adds.empty());
    ASSERT_EQ(swaps.size(), 1u);
    EXPECT_EQ(swaps[0].amount, 2);

    Inventory* room = Inv({Slot::WithDurability(&sword, 5, 6), Slot::WithDurability(&sword, 8, 6)});
    ClearEvents();
    // Here the stack does not fill up: 8 + 1 = 9 stays below 10, and this path raises an add event
    // besides the swap event.
    EXPECT_EQ(IC::SwapItemsInCertainAmountInSlots(room, 0, 1, 1), 0);
    EXPECT_EQ(adds.size(), 1u);
    ASSERT_EQ(swaps.size(), 1u);
    EXPECT_EQ(swaps[0].amount, 1);
    EXPECT_EQ(changes.size(), 2u);  // add first, then swap

    // Zero, too many, onto itself and another instance: nothing changes or is raised.
    ClearEvents();
    EXPECT_EQ(IC::SwapItemsInCertainAmountInSlots(room, 0, 1, 0), 0);
    // The source is down to 4 after the move above, so 9 is more than it holds and is refused
    // whole instead of being cut to 4.
    EXPECT_EQ(IC::SwapItemsInCertainAmountInSlots(room, 0, 1, 9), 9);
    EXPECT_EQ(IC::SwapItemsInCertainAmountInSlots(room, 0, 0, 2), 2);
    EXPECT_EQ((*room)[0].amount, 4);
    Inventory* worn = Inv({Slot::WithDurability(&sword, 5, 2), Slot::WithDurability(&sword, 5, 6)});
    ClearEvents();
    // Both slots hold the same asset, but durability 2 and 6 make them different instances that
    // must not merge, so the full 2 come back.
    EXPECT_EQ(IC::SwapItemsInCertainAmountInSlots(worn, 0, 1, 2), 2);
    EXPECT_TRUE(changes.empty());
}

TEST_F(StowlineTest, PartialMoveOntoAnotherAssetExchanges) {
    Inventory* inv = Inv({Slot(&sword, 5), Slot(&potion, 2)});
    ClearEvents();
    // Two different assets cannot share a slot, so the requested 2 is not honoured as a split: all
    // 5 swords trade places with the potions. The result is still 0, and the second event still
    // carries the requested 2.
    EXPECT_EQ(IC::SwapItemsInCertainAmountInSlots(inv, 0, 1, 2), 0);
    EXPECT_EQ((*inv)[0].item, &potion);
    EXPECT_EQ((*inv)[1].amount, 5);
    ASSERT_EQ(swaps.size(), 2u);  // the exchange's own event, then the move's
    EXPECT_EQ(swaps[1].amount, 2);
}

TEST_F(StowlineTest, MovesBetweenInventories) {
    Inventory* bag = Inv({Slot::WithDurability(&sword, 5, 4), Slot(&ring, 1)});
    Inventory* chest = Inv({Slot(), Slot(&potion, 3)});
    ClearEvents();
    EXPECT_EQ(IC::SwapItemThruInventoriesSlotToSlot(bag, chest, 0, 0, 2), 0);
    EXPECT_EQ((*bag)[0].amount, 3);
    EXPECT_EQ((*chest)[0].amount, 2);
    EXPECT_EQ((*chest)[0].durability(), 4);
    ASSERT_EQ(thruSwaps.size(), 1u);
    EXPECT_EQ(thruSwaps[0].amount, 2);
    EXPECT_EQ(thruSwaps[0].nativeItem, &sword);

    // Not stackable: the whole exchange.
    IC::SwapItemThruInventoriesSlotToSlot(bag, chest, 1, 1, 1);
    EXPECT_EQ((*bag)[1].item, &potion);
    EXPECT_EQ((*chest)[1].item, &ring);

    Inventory* local = Inv(Empty(2), InventoryProtection::SlotToSlot);
    // The bag still has 3 swords and the target is empty, so the refusal comes from the protection
    // of the target inventory alone.
    EXPECT_EQ(IC::SwapItemThruInventoriesSlotToSlot(bag, local, 0, 0, 1), 1);  // no InventoryToInventory
}

// The hero context sets the level and rank that a move between inventories is tested against. At
// level 2 the blade of durability 5 is refused, because that grade needs level 5, while the one of
// durability 0 passes.
TEST_F(StowlineTest, HeroContextLimitsMovesBetweenInventories) {
    InstalledTestCatalogue catalogue;
    Item& blade = *ItemCatalogue::Shared().GetItem("Sword2");  // needs level 5 at grade 5
    blade.maxAmount = 10;
    IC::HeroHooks().heroContext = [] { return IC::HeroContext{true, 2, ""}; };
    Inventory* bag = Inv({Slot::WithDurability(&blade, 1, 5), Slot::WithDurability(&blade, 1, 0)});
    Inventory* hero = Inv(Empty(2));
    EXPECT_EQ(IC::SwapItemThruInventoriesSlotToSlot(bag, hero, 0, 0, 1), 1);
    EXPECT_FALSE((*hero)[0]);
    EXPECT_EQ(IC::SwapItemThruInventoriesSlotToSlot(bag, hero, 1, 0, 1), 0);  // empty target: only the native tested
    EXPECT_EQ((*hero)[0].item, &blade);

    blade.rank = "Archer";
    IC::HeroHooks().heroContext = [] { return IC::HeroContext{true, 9, "Warrior"}; };
    // Level 9 is now enough for the blade left in slot 0, so only the rank mismatch, Archer
    // against Warrior, can refuse it.
    EXPECT_EQ(IC::SwapItemThruInventoriesSlotToSlot(bag, hero, 0, 1, 1), 1);
}

TEST_F(StowlineTest, MoveAnAmountWithoutNamingSlots) {
    Inventory* bag = Inv({Slot::WithDurability(&sword, 3, 6), Slot(&potion, 1), Slot::WithDurability(&sword, 4, 6)});
    Inventory* chest = Inv({Slot::WithDurability(&sword, 8, 6), Slot(&potion, 1), Slot()});
    ClearEvents();
    // Both sides are walked in slot order. The bag gives 3 from slot 0 and 3 of the 4 in slot 2.
    // The chest tops its stack up from 8 to 10 and puts the other 4 in its empty slot. One event
    // reports the total of 6.
    EXPECT_TRUE(IC::SwapItemThruInventories(bag, chest, &sword, 6));
    EXPECT_FALSE((*bag)[0]);
    EXPECT_EQ((*bag)[2].amount, 1);
    EXPECT_EQ((*chest)[0].amount, 10);
    EXPECT_EQ((*chest)[2].amount, 4);
    ASSERT_EQ(thruSwaps.size(), 1u);
    EXPECT_EQ(thruSwaps[0].amount, 6);

    // Not enough room: refused before anything is taken.
    Inventory* full = Inv({Slot::WithDurability(&sword, 9, 6)});
    ClearEvents();
    // The chest holds 10 + 4 = 14 swords, so supply is not the obstacle: the target has room for 1
    // and 5 are asked for. A move of this kind is all or nothing.
    EXPECT_FALSE(IC::SwapItemThruInventories(chest, full, &sword, 5));
    EXPECT_EQ((*chest)[0].amount, 10);
    EXPECT_TRUE(changes.empty());

    // A target slot that refuses adds counts no room.
    Inventory* noAdd = Inv({Slot(nullptr, 0, false, SlotProtection::Swap)});
    EXPECT_FALSE(IC::SwapItemThruInventories(chest, noAdd, &sword, 1));
    EXPECT_EQ((*chest)[0].amount, 10);

    // Moving nothing counts as success even into a nearly full inventory, whereas a null item is a
    // failure.
    EXPECT_TRUE(IC::SwapItemThruInventories(chest, full, &sword, 0));
    EXPECT_FALSE(IC::SwapItemThruInventories(chest, full, nullptr, 1));
}

}  // namespace
}  // namespace Stowline
