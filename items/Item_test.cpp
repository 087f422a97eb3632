/*
 * Checks item pictures, lookup, slots and comparison on the test catalogue or on items built by
 * hand. The catalogue is parsed into a local object here and not installed as the shared one, so
 * item pointers taken from it are used only while that local lives.
 */
#include "items/Item.h"

#include "items/InventoryUI.h"
#include "items/ItemAssetController.h"
#include "items/ItemGroup.h"
#include "items/ItemRules.h"
#include "items/ItemTestData.h"
#include "shell/Saver.h"

#include <gtest/gtest.h>

namespace {

using Stowline::Item;

TEST(ItemPictures, TheNearestImageAtOrAboveTheGradeAndTheHighestAboveAll) {
    auto cat = TestCatalogue();
    Item* sword = cat->AllItems().GetItemWithItemName("Sword2");
    ASSERT_NE(sword, nullptr);
    // Authored 4, 0, 2: sorted on load, each keeping its own picture.
    ASSERT_EQ(sword->durabilityImages().size(), 3u);
    EXPECT_EQ(sword->durabilityImages()[0].sprite, "sword_0");
    EXPECT_EQ(sword->durabilityImages()[1].sprite, "sword_2");
    EXPECT_EQ(sword->durabilityImages()[2].sprite, "sword_4");
    // Grade 1 has no picture of its own and takes the next one up, sword_2; grades 5 and 6 lie
    // above all three and fall back to sword_4.
    const struct {
        int grade;
        const char* picture;
    } cases[] = {{0, "sword_0"}, {1, "sword_2"}, {2, "sword_2"}, {3, "sword_4"},
                 {4, "sword_4"}, {5, "sword_4"}, {6, "sword_4"}};
    for (const auto& c : cases) EXPECT_EQ(InventoryUI::GetNearestSprite(sword, c.grade), c.picture) << c.grade;

    // Without grade images the item's own sprite serves every grade, and no item gives an empty
    // name.
    Item* plain = cat->AllItems().GetItemWithItemName("Plain");
    for (int g = 0; g <= 6; ++g) EXPECT_EQ(InventoryUI::GetNearestSprite(plain, g), "star");
    EXPECT_EQ(InventoryUI::GetNearestSprite(nullptr, 0), "");
}

TEST(ItemPictures, EqualDurabilitiesKeepTheirOrderAndTheLaterOneWins) {
    // Sorting gives a, b, c: b stays ahead of c at the shared durability 2. Grade 1 matches both,
    // and the later c is taken.
    std::vector<DurabilityImage> images{{"b", "b", 2}, {"a", "a", 0}, {"c", "c", 2}};
    Item item;
    item.SetDurabilityImages(images);
    EXPECT_EQ(item.durabilityImages()[1].sprite, "b");
    EXPECT_EQ(item.durabilityImages()[2].sprite, "c");
    EXPECT_EQ(InventoryUI::GetNearestSprite(&item, 1), "c");
    std::vector<DurabilityImage> none;
    EXPECT_TRUE(Item::SortDurabilityImages(none).empty());
}

TEST(ItemLookup, ItemStringsFindTheirAssetByTheExactName) {
    auto cat = TestCatalogue();
    Stowline::ItemGroup& all = cat->AllItems();
    const NameDur parts = Saver::GetNameDur("Sword2|3");
    EXPECT_EQ(all.GetItemWithItemName(parts.name), cat->GetItem("Sword2|3"));
    EXPECT_EQ(parts.dur, 3);
    EXPECT_NE(cat->GetItem("Sword2|3"), nullptr);
    // Neither a different case nor a leading part of the name matches.
    EXPECT_EQ(cat->GetItem("sword2|3"), nullptr);
    EXPECT_EQ(cat->GetItem("Sword"), nullptr);
    EXPECT_EQ(Saver::GetNameDur("Armor2").dur, 0);
    EXPECT_EQ(all.GetItemWithID(5)->itemName, "Bow2");
    EXPECT_EQ(all.GetItemWithID(99), nullptr);
    EXPECT_EQ(all.GetItemAtIndex(0)->itemName, "Sword2");
    EXPECT_EQ(all.GetItemAtIndex(-1), nullptr);
    EXPECT_EQ(all.GetItemAtIndex(100), nullptr);
    EXPECT_EQ(all.GetItemWithName("Armor3")->rank, "Warrior");

    Stowline::ItemGroup g;
    Item a, b, c;
    // Ids 3, 1, 3 order as b, a, c: equal ids keep their list order.
    a.id = 3, b.id = 1, c.id = 3;
    g.itemsList = {&a, &b, &c};
    EXPECT_EQ(g.OrderItemsById(), (std::vector<Item*>{&b, &a, &c}));
    // A null item counts as contained even though the list holds none.
    EXPECT_TRUE(ItemAssetController::ContainsWNull(g.itemsList, nullptr));
    EXPECT_TRUE(ItemAssetController::ContainsWNull(g.itemsList, &a));
    EXPECT_FALSE(ItemAssetController::ContainsWNull({}, &a));
}

TEST(ItemLookup, TheSlotFollowsTheName) {
    const struct {
        const char* item;
        int slot;
    } cases[] = {{"Necklace1|2", 2}, {"Armor2|3", 1}, {"Sword2|3", 0}, {"Bow2|4", 0}, {"NecklaceArmor|0", 2}};
    for (const auto& c : cases) EXPECT_EQ(ItemRules::EquipSlot(Saver::GetNameDur(c.item).name), c.slot) << c.item;
}

// Adds no fields, so only its type can set it apart from an Item.
struct OtherItem : Item {};

TEST(ItemValueEqual, ComparesTheAuthoredFieldsOnly) {
    Item a;
    a.name = "A";
    a.itemName = "Sword2";
    a.rank = "";
    Item b = a;
    // The asset name and the images differ from here on and must not affect the result.
    b.name = "B";
    b.SetDurabilityImages({{"x", "x", 1}});
    EXPECT_TRUE(a.ValueEqual(&a));
    EXPECT_TRUE(Item::ValueEqual(&a, &b));
    b.rank = "Archer";
    EXPECT_FALSE(Item::ValueEqual(&a, &b));
    EXPECT_FALSE(Item::ValueEqual(&a, nullptr));
    EXPECT_FALSE(Item::ValueEqual(nullptr, &a));
    OtherItem other;
    other.itemName = "Sword2";
    EXPECT_FALSE(Item::ValueEqual(&a, &other));
    Item c = a;
    c.durability = 3;  // a package slot's copy at another durability
    EXPECT_FALSE(a.ValueEqual(&c));
}

}  // namespace
