/*
 * Checks the item and big-number stores, the item records, the indexed price list and some kit
 * helpers. The store tests record change events and compare them, and the amounts left, with
 * expected values. Steps within a test build on one another, so their order matters. LogCapture
 * lets a test assert on logged errors.
 */
#include "kit_extras/ItemStore.h"

#include "kit/ExtensionMethods.h"
#include "kit_extras/BigNumStore.h"
#include "kit_extras/ItemsSO.h"
#include "kit_extras/LootBoxData.h"
#include "kit_extras/QuadraticFunction.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

using namespace WickerTools;
using Engine::LogCapture;
using Engine::LogLevel;
using Wicker::Item;

namespace {

// One e_onItemChange call. The item is held by value, so a recorded entry keeps its amount when
// the stored one changes later.
struct Change {
    Item item;
    int delta;
    bool isNew;
    bool operator==(const Change&) const = default;
};

TEST(ItemStoreTest, EventsReportTheChangeActuallyMade) {
    ItemStore store;
    std::vector<Change> changes;
    store.e_onItemChange += [&](const Item& i, int d, bool n) { changes.push_back({i, d, n}); };
    // 7 is clamped to 5 and reported as 5. The next 3 would make 8, is clamped again and reports
    // 0. A max of 0 leaves y unclamped.
    store.Add(Item("A", "x", 7, 5), true);
    store.Add(Item("A", "x", 3, 5), true);
    store.Add(Item("A", "y", 2, 0), true);
    EXPECT_EQ(changes,
              (std::vector<Change>{
                  {Item("A", "x", 5, 5), 5, true}, {Item("A", "x", 5, 5), 0, false}, {Item("A", "y", 2, 0), 2, true}}));
    EXPECT_EQ(store.Get("A", "x", false)->amount, 5);
    auto copy = store.Get("A", "x", true);
    copy->amount = 99;
    EXPECT_EQ(store.Get("A", "x", false)->amount, 5);
    EXPECT_EQ(store.CapacityForTheItem("A", "y"), 0);
    EXPECT_EQ(store.CapacityForTheItem("A", "z"), 0);
    EXPECT_EQ(store.CapacityForTheItem("", "z"), -1);

    changes.clear();
    // Asking for 6 when 5 are held fails as a whole, without an event.
    EXPECT_FALSE(store.Remove("A", "x", 6, true));
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(store.Remove("A", "x", 5, true));
    EXPECT_EQ(changes, (std::vector<Change>{{Item("A", "x", 0, 5), -5, false}}));
    // Has with amount 0 would be true for an entry kept at zero, so false shows that x was erased.
    EXPECT_FALSE(store.Has("A", "x", 0));
    EXPECT_TRUE(store.Remove("A", "y", 2, true));
    // y was the last id of type A, so the type's map went with it.
    EXPECT_EQ(store.Get("A"), nullptr);
    EXPECT_TRUE(store.Empty());
}

TEST(ItemStoreTest, AmountsListsAndMoves) {
    ItemStore src, dst;
    const std::vector<Item> items{Item("A", "x", 2, 0), Item("B", "y", 3, 0)};
    src.Add(&items, false);
    EXPECT_EQ(src.ItemsAmount(""), 5);
    EXPECT_EQ(src.ItemsAmount("B"), 3);
    EXPECT_EQ(src.ItemsAmount("C"), 0);
    // A/x drops from 2 to 1, then B/y fails with 3 held against 9, so the last entry is not tried.
    const std::vector<Item> tooMuch{Item("A", "x", 1, 0), Item("B", "y", 9, 0), Item("A", "x", 1, 0)};
    EXPECT_FALSE(src.Remove(&tooMuch, false));
    EXPECT_EQ(src.ItemsAmount("A"), 1);  // the first removal stays done
    EXPECT_TRUE(src.Remove(static_cast<const std::vector<Item>*>(nullptr), false));

    const Item y("B", "y", 2, 0);
    EXPECT_FALSE(ItemStoreStatics::MoveItemTo(&src, 0, &dst, &y));
    // The smallest of 3 stored, 2 asked for and room for 5 is moved, which is 2.
    EXPECT_TRUE(ItemStoreStatics::MoveItemTo(&src, 5, &dst, &y));
    EXPECT_EQ(src.ItemsAmount("B"), 1);
    EXPECT_EQ(dst.ItemsAmount("B"), 2);
    // This overload ignores the 2 in y and takes the 1 that is left, giving 2 + 1 = 3.
    EXPECT_TRUE(ItemStoreStatics::MoveItemTo(&src, &dst, &y));
    EXPECT_EQ(dst.ItemsAmount("B"), 3);
    EXPECT_FALSE(ItemStoreStatics::MoveItemTo(&src, &dst, &y));
}

TEST(ItemTest, RecordsAndTheKitsRecordHelpers) {
    const Item a("T", "a", 2, 10), b("T", "b", 3, 1);
    EXPECT_EQ(a + b, Item("T", "a", 5, 11));
    EXPECT_EQ(a - b, Item("T", "a", -1, 9));
    EXPECT_EQ(a.ToString(), "Item: T/a [2/10]");
    EXPECT_EQ(a.TypeIDPair(), "T_a");
    const Item noId("T", "", 1, 0);
    EXPECT_FALSE(ItemStatics::IsValid(&noId));
    EXPECT_TRUE(ItemStatics::IsValid(&a));

    const std::vector<Item> list{b, a, a};
    // b shares the type but not the id, so the match is index 1; the equal entry at index 2 comes
    // too late.
    EXPECT_EQ(ExtensionMethods::GetFirstWithTypeUID(&list, &a), &list[1]);
    EXPECT_FALSE(ExtensionMethods::TypeUIDEqual(&a, &noId));
    LootBoxData emptySlot, box;
    box.id = "wood";
    EXPECT_TRUE(ExtensionMethods::IsEmpty(&emptySlot));
    EXPECT_TRUE(ExtensionMethods::IsEmpty<LootBoxData>(nullptr));
    EXPECT_FALSE(ExtensionMethods::IsEmpty(&box));
    const auto q = ExtensionMethods::AsQuadraticFunction<QuadraticFunction>("10|0|2,5");
    ASSERT_TRUE(q);
    // 10 * 2 * 2 + 0 * 2 + 2.5 = 42.5, with the comma read as a decimal separator.
    EXPECT_EQ(q->Value(2), 42.5f);
}

TEST(ItemsSOTest, FirstEntryOfAnIdWinsAndTheTypeCanBeOverridden) {
    ItemsSO so;
    LogCapture log;
    so.OnEnable();
    EXPECT_TRUE(log.Has(LogLevel::Error, "Empty item list!"));
    // Enabling with an empty list built no table, so the lookup returns null.
    EXPECT_EQ(so.Get("x"), nullptr);
    so.WithCost = {ItemWithPrice("A", "x", 1), ItemWithPrice("B", "x", 2), ItemWithPrice("B", "y", 3)};
    so.OverrideItemsType = "GEM";
    so.OnEnable();
    ASSERT_TRUE(so.Get("x"));
    EXPECT_EQ(so.Get("x")->item->amount, 1);
    EXPECT_EQ(so.Get("y")->ToString(), "Item: GEM/y [3/0]");
    EXPECT_EQ(ItemWithPrice().ToString(), "Item: / [/]");
}

TEST(BigNumTest, CoefficientsAndValuesPast64Bits) {
    struct Case {
        long from;
        float coef;
        long to;
    };
    // 7 x 1.5 = 10.5 is expected as 10 and -10.5 as -10, so in both the fraction is dropped toward
    // zero.
    for (const Case c : {Case{7, 1.5f, 10}, {100, 0.333f, 33}, {-7, 1.5f, -10}, {5, 1.f, 5}, {3, 0.005f, 0}}) {
        BigNum n("gold", c.from);
        n.ApplyCoef(c.coef);
        EXPECT_EQ(n.amount, c.to) << c.from << " x " << c.coef;
    }
    // This is 2^64 - 1; doubled it needs 65 bits, so a product held in a 64-bit integer would fail
    // here.
    BigNum big("gold", BigInt::Parse("18446744073709551615"));
    big.ApplyCoef(2);
    EXPECT_EQ(big.ToString(), "BigNum [ gold , 36893488147419103230 ]");
    EXPECT_EQ(BigNum().ToString(), "BigNum [ None , 0 ]");
}

TEST(BigNumTest, StoreAddsRemovesAndReports) {
    BigNumStore store;
    std::vector<std::string> seen;
    store.e_onBigNumChange += [&](const BigNum& now, const BigNum& change) {
        seen.push_back(now.amount.ToString() + "/" + change.amount.ToString());
    };
    LogCapture log;
    const BigNum ten("g", 10), four("g", 4), other("h", 1), noId("", 1);
    EXPECT_FALSE(store.Remove(&ten));  // no data yet
    EXPECT_FALSE(store.Add(&noId));
    EXPECT_TRUE(store.Add(&four));
    EXPECT_FALSE(store.Remove(&other));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Unable remove BigNum -> there is no such number!"));
    // Unlike ItemStore, this store lets a removal go below zero: 4 - 10 = -6.
    EXPECT_TRUE(store.Remove(&ten));
    EXPECT_EQ(store.Get("g").amount, -6);
    // An unknown id yields a number that carries the requested id.
    EXPECT_EQ(store.Get("q").id, "q");
    EXPECT_FALSE(store.Has(four));
    // Only the successful Add and Remove are recorded, and the removal reports its change as a
    // positive 10.
    EXPECT_EQ(seen, (std::vector<std::string>{"4/4", "-6/10"}));
}

}  // namespace
