/*
 * Checks what a slot keeps from each constructor and builder, how its durability limit, save
 * string, comparisons and truth tests behave, and how the truth tests of CraftItemData differ from
 * each other. Each test builds its own items with MakeItem, whose durability of 6 is the maximum
 * the limits here are measured against. A slot refers to its item by pointer, so the item is
 * declared before the slots that use it.
 */
#include "items/stowline/Slot.h"

#include "items/stowline/CraftItemData.h"
#include "items/stowline/StowlineErrors.h"
#include "items/stowline/StowlineTestData.h"

#include <gtest/gtest.h>

namespace Stowline {
namespace {

using Testing::MakeItem;

TEST(SlotTest, SingleItemSlotHoldsOneWithItsOwnNamedInstance) {
    Item sword = MakeItem("Sword2");
    Slot s(&sword);
    EXPECT_EQ(s.amount, 1);
    EXPECT_FALSE(s.isProductSlot);
    EXPECT_EQ(s.interative, static_cast<SlotProtection>(15));
    EXPECT_EQ(s.durability(), 0);
    ASSERT_NE(s.ItemInstance(), nullptr);
    // The instance is a separate object, which is why the slot can stand at durability 0 while the
    // asset stays at 6.
    EXPECT_NE(s.ItemInstance(), &sword);
    EXPECT_EQ(s.ItemInstance()->name, "Sword2(Instance)");
    EXPECT_EQ(sword.durability, 6);  // the asset keeps its maximum
}

TEST(SlotTest, ConstructorsAndBuildersKeepTheirValues) {
    Item sword = MakeItem("Sword2");
    ItemGroup list;
    // The 2 is the durability. Passing the item again as the last argument supplies the instance
    // to copy, so its name gets no "(Instance)" suffix.
    Slot full(&sword, 3, true, SlotProtection::Add | SlotProtection::Remove, &list, 2, &sword);
    EXPECT_EQ(full.amount, 3);
    EXPECT_TRUE(full.isProductSlot);
    EXPECT_EQ(full.whitelist, &list);
    EXPECT_EQ(full.durability(), 2);
    EXPECT_EQ(full.ItemInstance()->name, "Sword2");  // a copy under the instance's own name

    // Building from a slot carries over amount and durability but not the whitelist, which comes
    // out null here.
    Slot fromSlot(full, false, SlotProtection::Swap);
    EXPECT_EQ(fromSlot.amount, 3);
    EXPECT_EQ(fromSlot.durability(), 2);
    EXPECT_EQ(fromSlot.whitelist, nullptr);
    EXPECT_EQ(Slot::WithDurability(&sword, 2, 5).durability(), 5);
    EXPECT_EQ(Slot(&sword, 2, true, 4).durability(), 4);

    // Item values from one slot, slot properties from the other.
    Slot target(nullptr, 0, false, SlotProtection::Use, &list);
    Slot::SetItemProperties(target, full);
    EXPECT_EQ(target.item, &sword);
    EXPECT_EQ(target.amount, 3);
    EXPECT_EQ(target.durability(), 2);
    EXPECT_EQ(target.interative, SlotProtection::Use);
    EXPECT_NE(target.ItemInstance(), full.ItemInstance());  // fresh copy
    // Amount 3 comes from the first argument; Use and the false product flag come from the second.
    Slot props = Slot::WithSlotProperties(full, target);
    EXPECT_EQ(props.amount, 3);
    EXPECT_EQ(props.interative, SlotProtection::Use);
    EXPECT_FALSE(props.isProductSlot);
}

TEST(SlotTest, DurabilityGuardAndSetDurability) {
    Item sword = MakeItem("Sword2");
    try {
        // 7 is above the maximum of 6, so this must throw; FAIL catches a normal return.
        Slot::WithDurability(&sword, 2, 7);
        FAIL() << "no error";
    } catch (const DurabilityException& e) {
        EXPECT_STREQ(e.what(),
                     "The value provided for durability is greter than the max durablity\nIf your intentions are of "
                     "using a durability greter then the max one, use the SetDurability function with op=true");
    }
    Slot s(&sword, 1);
    // With op=true the 9 is stored although the maximum is 6, and IsDurabilityValid is what
    // reports it.
    EXPECT_TRUE(Slot::SetDurability(s, 9, true));
    EXPECT_FALSE(s.IsDurabilityValid());
    EXPECT_EQ(s.durability(), 9);
    EXPECT_FALSE(Slot::SetDurability(s, 7, false));  // above the maximum without op

    Item plain = MakeItem("Stone", true, 10, false);
    Slot p(&plain, 1);
    // 3 is below the maximum of 6 but is still refused, because the item has hasDurability off.
    EXPECT_FALSE(Slot::SetDurability(p, 3, false));
    EXPECT_EQ(p.durability(), 0);

    Slot empty;
    EXPECT_EQ(empty.durability(), 0);
    EXPECT_EQ(empty.ItemInstance(), nullptr);
    // op=true lifts the maximum, but an empty slot has no instance to carry a durability.
    EXPECT_FALSE(Slot::SetDurability(empty, 3, true));
}

TEST(SlotTest, SaveStringTruthAndOrdering) {
    Item sword = MakeItem("Sword2");
    EXPECT_EQ(Slot::WithDurability(&sword, 1, 3).SaveString(), "Sword2|3");
    // The saved durability part depends on this flag: with the same 3, only the name is written.
    sword.hasDurability = false;
    EXPECT_EQ(Slot::WithDurability(&sword, 1, 3).SaveString(), "Sword2");

    Item potion = MakeItem("HpPotion");
    Slot a(&sword, 4), b(&potion, 4), c(&potion, 5);
    // Different items with equal amounts satisfy both <= and >=, so the order goes by amount and
    // not by item.
    EXPECT_TRUE(a <= b && a >= b);
    EXPECT_TRUE(a < c && c > b);
    EXPECT_TRUE(static_cast<bool>(a));
    EXPECT_TRUE(!Slot::nullSlot);
    EXPECT_EQ(Slot::nullSlot.interative, static_cast<SlotProtection>(15));
}

TEST(SlotTest, CraftItemDataTruthTests) {
    Item stick = MakeItem("Stick");
    CraftItemData half;
    half.items = std::vector<Item*>{&stick};
    // With only items set, both tests are true at once, so !x must not be read as the opposite of
    // the bool conversion.
    EXPECT_TRUE(static_cast<bool>(half));
    EXPECT_TRUE(!half);
    EXPECT_FALSE(static_cast<bool>(CraftItemData::nullData));
    EXPECT_TRUE(CraftItemData::nullData.IsNullData());
}

}  // namespace
}  // namespace Stowline
