/*
 * Exercises the inventory operations through their static interface and checks three things after
 * each call: the slots, the events and the log. The StowlineTest fixture supplies the sample
 * items, a current handler, and the recorded `adds`, `removes`, `changes` and `log`. Creating an
 * inventory through Inv also registers it, so many tests call ClearEvents before the step they
 * measure. Sample items and flags are changed inside a test where it needs a special case.
 */
#include "items/stowline/InventoryController.h"

#include "items/stowline/StowlineErrors.h"
#include "items/stowline/StowlineTestData.h"

#include <gtest/gtest.h>

namespace Stowline {
namespace {

using IC = InventoryController;
using M = IC::MethodType;
using Testing::StowlineTest;

TEST(InventoryPermissionTest, InventoryAndSlotTables) {
    struct Row {
        int flags;
        M method;
        bool accepts;
    };
    // The flags are sums of bits, and a method may need more than one: 40 is 32 + 8 and accepts
    // Drop, while 32 alone does not. 62 is 63 without the lowest bit, and that is enough to refuse
    // Craft.
    const Row inventoryRows[] = {
        {40, M::Drop, true},       {40, M::Remove, true}, {40, M::Add, false},     {32, M::Drop, false},
        {0, M::Initialize, false}, {0, M::Craft, false},  {0, M::Utility, false},  {63, M::Utility, true},
        {62, M::Craft, false},     {1, M::Swap, true},    {2, M::LocalSwap, true}, {1, M::LocalSwap, false},
        {16, M::Use, true},        {4, M::Add, true},
    };
    for (const Row& r : inventoryRows) {
        Inventory inv;
        inv.interactiable = static_cast<InventoryProtection>(r.flags);
        EXPECT_EQ(IC::AcceptsInventoryProtection(&inv, r.method), r.accepts) << r.flags << " " << int(r.method);
    }
    // A null inventory is refused without an exception. AddItem depends on this when it returns
    // the whole amount for a null inventory.
    EXPECT_FALSE(IC::AcceptsInventoryProtection(nullptr, M::Add));

    // Slots have their own table, with other bits than inventories: 7 covers adding, removing and
    // both swaps, 8 alone is enough for Use, and Drop is refused at 7 but accepted at 15.
    const Row slotRows[] = {
        {7, M::Add, true},   {7, M::Remove, true}, {7, M::Swap, true}, {7, M::LocalSwap, true}, {7, M::Use, false},
        {7, M::Drop, false}, {15, M::Drop, true},  {0, M::Add, false}, {8, M::Use, true},       {15, M::Craft, true},
    };
    for (const Row& r : slotRows) {
        Slot s;
        s.interative = static_cast<SlotProtection>(r.flags);
        EXPECT_EQ(IC::AcceptsSlotProtection(s, r.method), r.accepts) << r.flags << " " << int(r.method);
    }
}

TEST_F(StowlineTest, RegistryLookupsAndInitialize) {
    Inventory* a = Inv(Empty(2));
    Inventory* b = Inv(Empty(1));
    EXPECT_EQ(IC::inventories().size(), 2u);
    // Ids follow the order of creation, so the second inventory has id 1. An unknown id gives
    // null, whereas an unknown key or an index past the end throws.
    EXPECT_EQ(IC::GetInventoryById(1), b);
    EXPECT_EQ(IC::GetInventoryById(9), nullptr);
    EXPECT_EQ(IC::GetInventoryWithKey("Inv0"), a);  // the key defaults to the asset name
    // Keys are compared with regard to case.
    EXPECT_THROW(IC::GetInventoryWithKey("inv0"), InvalidOperationException);
    EXPECT_THROW(IC::GetInventory(2), ArgumentOutOfRangeException);

    ClearEvents();
    EXPECT_EQ(a->Initialize(), a);  // already initialised: no second entry, no event
    EXPECT_EQ(IC::inventories().size(), 2u);
    EXPECT_TRUE(changes.empty());

    InventoryData snap = IC::SaveInventoryData();
    EXPECT_EQ(snap[0], a);
    // Loading replaces the registry instead of adding to it: b, which was second, is now alone at
    // index 0.
    EXPECT_EQ(IC::LoadInventoryData(InventoryData{{b}}).inventories.size(), 1u);
    EXPECT_EQ(IC::GetInventory(0), b);

    // A destroyed asset is treated like a null inventory, although the pointer itself is not null.
    a->DestroyAsset();
    try {
        a->Initialize();
        // Reached only if nothing was thrown; without it a missing exception would let the test
        // pass.
        FAIL();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "inv");
    }
    EXPECT_TRUE(Logged("Null inventory provided for Initialize"));
}

TEST_F(StowlineTest, SeedsFillTheWorkingSlots) {
    auto inv = std::make_unique<Inventory>();
    auto seed = std::make_shared<Seed>();
    seed->seedSlots = {Slot(&sword, 2), Slot()};
    inv->seeds = {seed, nullptr};
    // Five authored slots compete with a seed of two. The seed wins, so OnEnable leaves two
    // working slots.
    inv->SetAuthored(Empty(5));
    inv->OnEnable();
    EXPECT_EQ(inv->SlotAmount(), 2);
    EXPECT_EQ((*inv)[0].amount, 2);
    // The second seed is null. Loading it reports failure and leaves the current slots in place.
    EXPECT_FALSE(inv->LoadSeed(1));
    EXPECT_EQ(inv->SlotAmount(), 2);
}

TEST_F(StowlineTest, AddTopsUpSameInstanceThenFillsNewSlots) {
    Inventory* inv = Inv({Slot::WithDurability(&sword, 8, 6), Slot()});
    ClearEvents();
    // The stack limit is 10, so 2 of the 5 swords top up the first slot and the other 3 open the
    // second with the same durability.
    EXPECT_EQ(IC::AddItem(inv, &sword, 5, 6), 0);
    EXPECT_EQ((*inv)[0].amount, 10);
    EXPECT_EQ((*inv)[1].amount, 3);
    EXPECT_EQ((*inv)[1].durability(), 6);
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_EQ(adds[0].amount, 5);  // everything this call added
    // The call touched two slots but counts as a single change.
    EXPECT_EQ(changes.size(), 1u);

    // A slot at another durability is another instance: it is not topped up.
    Inventory* worn = Inv({Slot::WithDurability(&sword, 2, 3), Slot()});
    EXPECT_EQ(IC::AddItem(worn, &sword, 1), 0);
    EXPECT_EQ((*worn)[0].amount, 2);
    EXPECT_EQ((*worn)[1].amount, 1);
}

TEST_F(StowlineTest, AddToNewSlotsOutcomes) {
    Inventory* inv = Inv({Slot(), Slot(), Slot(&potion, 1)});
    ClearEvents();
    // Rings take one slot each, so three of them fill both free slots and one is returned.
    // `twoFree` below meets the same shortage; here the last slot is occupied, and the log line
    // and the missing add event differ accordingly.
    EXPECT_EQ(IC::AddItemToNewSlot(inv, &ring, 3, 0), 1);
    EXPECT_EQ((*inv)[0].item, &ring);
    EXPECT_EQ((*inv)[1].item, &ring);
    EXPECT_TRUE(Logged("Not Enought Room"));
    EXPECT_TRUE(adds.empty());

    Inventory* lastFree = Inv({Slot(&potion, 1), Slot()});
    ClearEvents();
    EXPECT_EQ(IC::AddItemToNewSlot(lastFree, &sword, 1, 6), 0);
    EXPECT_EQ((*lastFree)[1].amount, 1);
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_TRUE(adds[0].addedToNewSlot);

    Inventory* twoFree = Inv({Slot(), Slot()});
    ClearEvents();
    EXPECT_EQ(IC::AddItemToNewSlot(twoFree, &ring, 3, 0), 1);
    EXPECT_TRUE(Logged("Not enougth room for 1 items"));
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_EQ(adds[0].amount, 2);

    Inventory* stack = Inv({Slot(), Slot()});
    // Two empty slots hold 10 swords each, so 5 of the 25 come back.
    EXPECT_EQ(IC::AddItemToNewSlot(stack, &sword, 25, 6), 5);
    EXPECT_EQ((*stack)[0].amount, 10);
    EXPECT_TRUE(Logged("Not Enought Room"));

    // An inventory that permits only Remove gives back the full amount and raises nothing.
    Inventory* locked = Inv(Empty(2), InventoryProtection::Remove);
    ClearEvents();
    EXPECT_EQ(IC::AddItem(locked, &sword, 4), 4);
    EXPECT_FALSE((*locked)[0]);
    EXPECT_TRUE(changes.empty());
}

TEST_F(StowlineTest, AddToOneSlot) {
    Inventory* inv = Inv({Slot(&potion, 1), Slot::WithDurability(&sword, 9, 6), Slot(), Slot()});
    ClearEvents();
    // A different item in the slot gives -1, which sets this refusal apart from a remainder of
    // zero or more.
    EXPECT_EQ(IC::AddItemToSlot(inv, &sword, 1, 0), -1);
    EXPECT_TRUE(Logged("Slot 0 is already occupied with a different item"));
    // Only one sword fits on top of 9, so 3 of the 4 are returned.
    EXPECT_EQ(IC::AddItemToSlot(inv, &sword, 4, 1), 3);
    EXPECT_EQ((*inv)[1].amount, 10);
    EXPECT_TRUE(changes.empty());  // refusal and a filling top-up raise nothing

    EXPECT_EQ(IC::AddItemToSlot(inv, &sword, 2, 2, 4), 0);
    EXPECT_EQ((*inv)[2].durability(), 4);
    EXPECT_EQ(adds.size(), 1u);

    // Not stackable: one item, the given durability as it is (amount 0 included).
    EXPECT_EQ(IC::AddItemToSlot(inv, &ring, 0, 3, 5), 0);
    EXPECT_EQ((*inv)[3].amount, 1);
    EXPECT_EQ((*inv)[3].durability(), 5);
    // The ring's slot is now taken, and a second ring of the same kind is returned, not stacked.
    EXPECT_EQ(IC::AddItemToSlot(inv, &ring, 1, 3, 5), 1);

    // The slot refers to this group by address, so the group has to stay alive while the slot is
    // in use.
    ItemGroup swordsOnly;
    swordsOnly.itemsList = {&sword};
    Inventory* listed = Inv({Slot(nullptr, 0, false, Slot::kAll, &swordsOnly)});
    EXPECT_EQ(IC::AddItemToSlot(listed, &potion, 2, 0), 2);
    EXPECT_EQ(IC::AddItemToSlot(listed, &sword, 2, 0), 0);
    // The inventory has one slot, so index 1 is the first number out of range.
    EXPECT_THROW(IC::AddItemToSlot(listed, &sword, 2, 1), ArgumentOutOfRangeException);
}

TEST_F(StowlineTest, MissingArgumentsLogAndThrowNamingTheArgument) {
    Inventory* inv = Inv(Empty(1));
    // Each call is wrapped in a function so that it runs, and throws, inside the try block of the
    // loop and not while the table is being built.
    struct Case {
        std::function<void()> call;
        std::string line, param, message;
    };
    const Case cases[] = {
        {[&] { IC::AddItem(inv, nullptr, 1); }, "Null item provided for AddItem", "item", "Null Item was provided"},
        {[&] { IC::AddItemToNewSlot(nullptr, &sword, 1); }, "Null inventory provided for AddItemToNewSlot", "inv",
         "Null inventory provided"},
        {[&] { IC::AddItemToNewSlot(inv, nullptr, 1); }, "Null item provided for AddItemToNewSlot", "inv",
         "Null item provided"},
        {[&] { IC::AddItemToSlot(inv, nullptr, 1, 0); }, "Null item provided for AddItemToSlot", "item",
         "Null item provided"},
        {[&] { IC::RemoveItem(nullptr, &sword, 1); }, "Null inventory provided for RemoveItem", "inv",
         "Null inventory provided"},
        {[&] { IC::RemoveItemInSlot(nullptr, 0, 1); }, "Null inventory provided for RemoveItemInSlot", "inv",
         "Null inventory provided"},
        {[&] { IC::DropItem(nullptr, 1, {}, 0); }, "Null inventory provided for DropItem", "inv",
         "Null inventory provided"},
        {[&] { IC::UseItem(nullptr, &sword); }, "Null inventory provided for UseItemInSlot", "inv",
         "Null inventory provided"},
        {[&] { IC::SwapItemThruInventories(inv, nullptr, &sword, 1); },
         "Null target inventory provided for SwapItemThruInventories", "targetInv", "Null inventory provided"},
        {[&] { IC::SwapItemsThruInventoriesInSlots(nullptr, inv, 0, 0); },
         "Null inventory provided for SwapItemsInSlots", "nativeInv", "Null inventory provided"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, or a line logged by an earlier one could satisfy the check at the
        // end.
        log.clear();
        try {
            c.call();
            // Records the failure and carries on, so one case that doesn't throw won't hide the
            // results of the rest.
            ADD_FAILURE() << c.line;
        } catch (const ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), c.param) << c.line;
            EXPECT_EQ(std::string(e.what()), c.message) << c.line;
        }
        EXPECT_TRUE(Logged(c.line)) << c.line;
    }
    EXPECT_EQ(IC::AddItem(nullptr, &sword, 3), 3);  // the permission test refuses first
}

TEST_F(StowlineTest, RemoveFromOneSlot) {
    ItemGroup list;
    Inventory* inv = Inv({Slot(&sword, 5, false, Slot::kAll, &list, 4, &sword)});
    ClearEvents();
    EXPECT_TRUE(IC::RemoveItemInSlot(inv, 0, 2, true));
    EXPECT_EQ((*inv)[0].amount, 3);
    EXPECT_EQ((*inv)[0].durability(), 4);
    ASSERT_EQ(removes.size(), 1u);
    EXPECT_EQ(removes[0].slot, 0);

    // The strict form refuses 6 of 3 outright; the amount afterwards proves that nothing was
    // taken.
    EXPECT_FALSE(IC::RemoveItemInSlot(inv, 0, 6));
    EXPECT_TRUE(Logged("There arent enought items to take out!"));
    EXPECT_EQ((*inv)[0].amount, 3);
    EXPECT_TRUE(IC::RemoveItemInSlot(inv, 0, 3));  // no instance given: its own instance is compared
    EXPECT_FALSE((*inv)[0]);
    // Emptying a slot clears its item but leaves the whitelist, so the slot accepts the same items
    // as before.
    EXPECT_EQ((*inv)[0].whitelist, &list);
    EXPECT_FALSE(IC::RemoveItemInSlot(inv, 0, 1));

    Inventory* other = Inv({Slot::WithDurability(&sword, 4, 2)});
    EXPECT_FALSE(IC::RemoveItemInSlot(other, 0, 1, false, &sword));  // another instance
    // The numeric form returns what it could not take: 6 asked, 4 present, 2 left over. The event
    // below reports the 4 that were taken.
    EXPECT_EQ(IC::RemoveItem(other, 0, 6, true), 2);                 // takes what there is
    EXPECT_FALSE((*other)[0]);
    EXPECT_EQ(removes.back().amount, 4);
}

TEST_F(StowlineTest, RemoveByItemCountsAndTakesTheSameSlots) {
    Inventory* inv = Inv(
        {Slot::WithDurability(&sword, 3, 2), Slot::WithDurability(&sword, 4, 6), Slot::WithDurability(&sword, 4, 6)});
    ClearEvents();
    // The slot at durability 2 differs from the asset and adds nothing, so 4 + 4 falls short of 9
    // even though 11 swords are present.
    EXPECT_FALSE(IC::RemoveItem(inv, &sword, 9));  // only the 8 of the asked instance count
    EXPECT_TRUE(Logged("There arent enought items to take out!"));
    // Taking 6 empties the second slot and leaves 2 in the third. One event reports the total.
    EXPECT_TRUE(IC::RemoveItem(inv, &sword, 6));
    EXPECT_EQ((*inv)[0].amount, 3);  // another instance: untouched
    EXPECT_FALSE((*inv)[1]);
    EXPECT_EQ((*inv)[2].amount, 2);
    ASSERT_EQ(removes.size(), 1u);
    EXPECT_EQ(removes[0].amount, 6);
    // Ignoring the instance brings the first slot back in: 3 + 2 is exactly the 5 asked for.
    EXPECT_TRUE(IC::RemoveItem(inv, &sword, 5, true));
    EXPECT_FALSE((*inv)[0]);
}

TEST_F(StowlineTest, DropsCheckSlotAndPermission) {
    Inventory* inv = Inv({Slot(&sword, 2), Slot(), Slot(), Slot(), Slot()});
    try {
        // The literal slot number selects the overload by slot, and 7 lies beyond the five slots.
        IC::DropItem(inv, 1, {}, 7);
        FAIL();
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "slot");
        EXPECT_STREQ(e.what(), "The slot number provided was out of the inventory slots bounds");
    }
    EXPECT_TRUE(Logged("Invalid slot number provided for DropItem; slot number: 7"));
    // nullptr selects the overload by item, which logs and returns false instead of throwing.
    EXPECT_FALSE(IC::DropItem(inv, 1, {}, nullptr));
    EXPECT_TRUE(Logged("Null item provided for DropItem"));

    std::vector<InventoryHandler::DropItemEventArgs> drops;
    handler->OnDropItem += [&](InventoryHandler*, const InventoryHandler::DropItemEventArgs& a) { drops.push_back(a); };
    // The position has to reach the drop event unchanged, and the event must say that the items
    // came from a given slot.
    EXPECT_TRUE(IC::DropItem(inv, 1, {3, 4, 0}, 0));
    EXPECT_EQ((*inv)[0].amount, 1);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].positionDropped, (Engine::Vector3{3, 4, 0}));
    EXPECT_TRUE(drops[0].takenFromSpecificSlot);

    // The Drop flag alone doesn't permit a drop, as the first test's table also shows for 32
    // against 40.
    Inventory* noDrop = Inv({Slot(&sword, 2)}, InventoryProtection::Drop);
    EXPECT_FALSE(IC::DropItem(noDrop, 1, {}, 0));
    EXPECT_EQ((*noDrop)[0].amount, 2);
}

TEST_F(StowlineTest, UseConsumesDurabilityThenItems) {
    std::vector<InventoryHandler::UseItemEventArgs> uses;
    handler->OnUseItem += [&](InventoryHandler*, const InventoryHandler::UseItemEventArgs& a) { uses.push_back(a); };
    // Without durability, each use of the potion costs items from the stack, here one of the two.
    potion.destroyOnUse = true;
    potion.hasDurability = false;
    Inventory* inv = Inv({Slot(&potion, 2), Slot::WithDurability(&sword, 1, 1)});
    IC::UseItemInSlot(inv, 0);
    EXPECT_EQ((*inv)[0].amount, 1);
    EXPECT_EQ(uses.size(), 2u);  // the item's own use report, then the operation's

    sword.destroyOnUse = true;
    IC::UseItemInSlot(inv, 1);  // durability 1 -> 0 removes it
    EXPECT_FALSE((*inv)[1]);

    // This item has durability but is not destroyed on use, so UseItem visits both slots and
    // lowers the first to 0 without removing the wand.
    Item wand = Testing::MakeItem("Wand");
    Inventory* wands = Inv({Slot::WithDurability(&wand, 1, 1), Slot::WithDurability(&wand, 1, 0)});
    uses.clear();
    IC::UseItem(wands, &wand);
    EXPECT_EQ((*wands)[0].durability(), 0);
    EXPECT_EQ(uses.size(), 2u);  // only the first slot: the second is at 0

    // An inventory that permits only Add refuses the use before OnUse is called, so neither of the
    // two reports appears.
    Inventory* noUse = Inv({Slot(&potion, 2)}, InventoryProtection::Add);
    uses.clear();
    IC::UseItemInSlot(noUse, 0);
    EXPECT_TRUE(uses.empty());
}

TEST_F(StowlineTest, TooltipLookup) {
    sword.tooltip.useTooltip = true;
    Inventory* inv = Inv({Slot(&sword, 1), Slot()});
    EXPECT_TRUE(IC::GetTooltipInfoFromSlot(inv, 0)->useTooltip);
    // An empty slot gives null, and so does a number past the end. Only the latter is logged, and
    // neither throws.
    EXPECT_EQ(IC::GetTooltipInfoFromSlot(inv, 1), nullptr);
    EXPECT_EQ(IC::GetTooltipInfoFromSlot(inv, 2), nullptr);
    EXPECT_TRUE(Logged("Slot number provided for GetTooltipInfoFromSlot is outside the inventory slots array bounds"));
}

TEST_F(StowlineTest, HubRaisesTypedThenChangeThenSaves) {
    handler->autoSaveOnChange = true;
    Inventory* inv = Inv(Empty(1));
    // The record is built by hand so that its address can be compared below: the change listener
    // must receive this same object, not a copy.
    InventoryHandler::RemoveItemEventArgs record(inv, false, 1, &sword, 0);
    InventoryHandler bare;  // no subscribers
    std::vector<std::string> order;
    handler->OnRemoveItem +=
        [&](InventoryHandler*, const InventoryHandler::RemoveItemEventArgs&) { order.push_back("remove"); };
    handler->OnChange += [&](InventoryHandler* sender, const InventoryHandler::EventArgs& a) {
        EXPECT_EQ(sender, handler);
        EXPECT_EQ(&a, &record);
        order.push_back("change");
    };
    // Starts from clean state and registers the inventory again, so that the snapshot checked
    // below can only come from this broadcast.
    IC::ResetState();
    IC::inventories().emplace_back(inv);
    handler->Broadcast(BroadcastEventType::RemoveItem, nullptr, &record, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"remove", "change"}));
    // With autoSaveOnChange set, the broadcast itself stores the snapshot; the test doesn't call a
    // save.
    ASSERT_TRUE(IC::inventoryData().has_value());
    EXPECT_EQ((*IC::inventoryData())[0], inv);

    // A drag report through Broadcast only saves; through the UI broadcast it reaches OnDragItem.
    IC::ResetState();
    // The listeners added above are still attached, so an empty `order` shows that the drag report
    // reached neither of them.
    order.clear();
    int drags = 0;
    handler->OnDragItem += [&](InventoryHandler*, const InventoryHandler::OnDragItemEventArgs&) { ++drags; };
    InventoryHandler::OnDragItemEventArgs drag(inv, {}, nullptr);
    handler->Broadcast(BroadcastEventType::ItemDragged, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr);
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(IC::inventoryData().has_value());
    handler->BroadcastUIEvent(BroadcastEventType::ItemDragged, nullptr, &drag, nullptr);
    EXPECT_EQ(drags, 1);
}

TEST_F(StowlineTest, OnlyTheFirstLiveHandlerIsCurrent) {
    Engine::GameObject* second = Engine::GameObject::Create("Second");
    // A second live handler must not take over from the fixture's one, so an add is reported to
    // the first and the counter on the second stays at 0.
    auto* other = second->AddComponent<InventoryHandler>();
    int otherAdds = 0;
    other->OnAddItem += [&](InventoryHandler*, const InventoryHandler::AddItemEventArgs&) { ++otherAdds; };
    EXPECT_EQ(InventoryHandler::current(), handler);
    Inventory* inv = Inv(Empty(1));
    IC::AddItem(inv, &sword, 1);
    EXPECT_EQ(otherAdds, 0);
    EXPECT_EQ(adds.size(), 1u);
}

}  // namespace
}  // namespace Stowline
