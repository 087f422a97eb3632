/*
 * Checks the bonus lookups against an installed test catalogue and against a small hand-made
 * table. The castle hooks answer fixed numbers, so each expected value is the authored one plus a
 * known amount.
 */
#include "items/ItemBonusProvider.h"

#include "items/ItemTestData.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace {

class ItemBonusTest : public ::testing::Test {
protected:
    ItemBonusTest() {
        // The two answers differ, so a result shows which hook was used.
        ItemBonusProvider::Hooks().bonusDmg = [] { return 3; };
        ItemBonusProvider::Hooks().bonusHp = [] { return 5; };
    }
    // The hooks are reached through a static function and not owned by the fixture, so they are
    // cleared here to keep them out of later tests.
    ~ItemBonusTest() override { ItemBonusProvider::Hooks() = {}; }
    InstalledTestCatalogue installed;
    // Members are initialised in order of declaration, so the test catalogue is in place before
    // Shared() is asked for it.
    ItemCatalogue* cat = &ItemCatalogue::Shared();
    ItemBonusProvider& bonuses = cat->BonusProvider();
};

TEST_F(ItemBonusTest, ValuesCarryTheCastleBonusOfTheirKind) {
    const struct {
        const char* item;
        int any, weapon, armor;
    } cases[] = {
        {"Necklace1|2", 13, 13, 25},  // the first entry (Weapon) decides the kind
        {"Sword2|3", 11, 11, 0},     {"Armor2|0", 15, 0, 15},
        {"Armor2", 15, 0, 15},       {"", 0, 0, 0},  // an empty slot adds nothing, not even the castle bonus
        {"Plain|2", 0, 0, 0},        {"sword2|3", 0, 0, 0},
        {"Sword2|7", 0, 0, 0},       {"Sword2|-1", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(bonuses.GetValue(c.item), c.any);
        EXPECT_EQ(bonuses.GetValue(c.item, HeroBonusType::Weapon), c.weapon);
        EXPECT_EQ(bonuses.GetValue(c.item, HeroBonusType::Armor), c.armor);
    }
    // Without hooks the same lookup drops from 13 to the authored 10.
    ItemBonusProvider::Hooks() = {};
    EXPECT_EQ(bonuses.GetValue("Necklace1|2"), 10);
}

TEST_F(ItemBonusTest, IndexAndMinimumLevelByTheExactName) {
    EXPECT_EQ(bonuses.GetIndex("Sword2|3"), 2);
    EXPECT_EQ(bonuses.GetIndex("Armor3|0"), 4);
    EXPECT_EQ(bonuses.GetIndex(""), 1);
    EXPECT_EQ(bonuses.GetIndex("Plain|0"), 1);
    // A longer entry name that merely contains the string's name does not match.
    ItemBonusProvider p;
    Stowline::Item sword, sword2;
    sword.itemName = "Sword";
    sword2.itemName = "Sword2";
    // Sword stands before Sword2, so a match on part of the name would give 7 and not 8.
    p.itemsList = {{&sword, HeroBonusType::Weapon, {}, {}, 7}, {&sword2, HeroBonusType::Weapon, {}, {}, 8}};
    EXPECT_EQ(p.GetIndex("Sword2|3"), 8);
    EXPECT_EQ(p.Get("Sword")->index, 7);
    EXPECT_EQ(p.Get(&sword2)->index, 8);
    EXPECT_EQ(p.Get(static_cast<const Stowline::Item*>(nullptr)), nullptr);

    Stowline::Item* armor = cat->GetItem("Armor2");
    EXPECT_EQ(bonuses.GetMinLevel(armor, 3), 3);
    EXPECT_EQ(armor->MinLevel(3), 3);
    Engine::LogCapture log;
    // Three ways to the logged default: an item without an entry, a grade past 6, and no item at
    // all. Each adds one warning to the count below.
    EXPECT_EQ(bonuses.GetMinLevel(cat->GetItem("Plain"), 0), 1);
    EXPECT_EQ(bonuses.GetMinLevel(armor, 7), 1);
    EXPECT_EQ(bonuses.GetMinLevel(nullptr, 0), 1);
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Warning), 3);
}

}  // namespace
