/*
 * Checks how table rows become building definitions, first on small CSV texts parsed in memory and
 * then on the game's own data files. The small tables pin down the price formula, the matching of
 * rows to buildings, the level numbering and what is kept when an entry is faulty. The last test
 * ties the authored tables to a fixed list of buildings and keys, so a change to that data may
 * need a change here.
 */
#include "castle/UpgradeCastle.h"

#include "platform/core/Log.h"
#include "platform/render/SpriteCatalogue.h"
#include "platform/storage/GameDataBase.h"
#include "platform/storage/GameDataTable.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <set>

using Engine::GameDataTable;

namespace {

const char* kSlotsHeader =
    "BuildingId,BuildingName,Description,PriceToOpen,FirstUpgradePrice,UpgradePriceMultiplier,IconLightResource,"
    "IconDarkResource\n";

// The three tables parsed from row texts given without headers. Formula and step rows may be left
// out, which leaves those tables with a header only. Multipliers are quoted in the rows because
// their decimal comma would otherwise split the field.
struct Tables {
    GameDataTable slots, formula, step;
    Tables(const std::string& slotRows, const std::string& formulaRows = {}, const std::string& stepRows = {})
        : slots(GameDataTable::Parse(kSlotsHeader + slotRows, "BuldingsSlots", "BuldingsSlots.csv")),
          formula(GameDataTable::Parse("BuildingId,BonusType,FirstBonusPerSec,IncreaseBonusMultiplier\n" + formulaRows,
                                       "BuildingFormula", "BuildingFormula.csv")),
          step(GameDataTable::Parse("BuildingId,StepBonus,StepLevel,StepBonusValue\n" + stepRows, "BuildingStep",
                                    "BuildingStep.csv")) {}
    std::vector<std::unique_ptr<UpgradeCastle>> Read() const { return UpgradeCastle::ReadAll(slots, formula, step); }
};

// Above level 0 the expected prices follow first * multiplier^(level + 1). With 100 and 1.5, level
// 1 costs 100 * 2.25 = 225 and level 2 costs 337.5 before rounding. In "1.000,0" the point groups
// thousands, so level 1 costs 100 * 1000 * 1000.
TEST(UpgradeCastleTest, PricesFollowTheFormulaRoundedHalfToEven) {
    struct Case {
        const char* row;
        int level;
        int price;
    } cases[] = {
        {"Mill,,,70,100,\"1,5\",,", 0, 70},  // opening price whatever the multiplier
        {"Mill,,,70,100,\"1,5\",,", 1, 225},
        {"Mill,,,70,100,\"1,5\",,", 2, 338},  // 337.5 goes to the even 338
        {"Mill,,,0,1354,\"0,5\",,", 1, 338},  // 338.5 goes to the even 338 too
        {"Mill,,,0,100,\"1.000,0\",,", 1, 100000000},
        {"Mill,,,0,1000000,\"10\",,", 10, INT_MAX},  // beyond int32: never affordable
        {"Mill,,,0,100,\"1,5\",,", 60, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " level " + std::to_string(c.level));
        // The tables are gone after this statement while the definitions are still read, so a
        // definition must not keep references into them.
        auto defs = Tables(std::string(c.row) + "\n").Read();
        ASSERT_EQ(defs.size(), 1u);
        EXPECT_EQ(defs[0]->upgradeLevel->GetPrice(c.level), c.price);
    }
}

TEST(UpgradeCastleTest, ABadMultiplierIsReportedAndReadsOne) {
    Engine::LogCapture log;
    auto defs = Tables("Mill,,,0,100,abc,,\n").Read();
    // With multiplier 1 the power stays 1, so level 3 costs the first price of 100.
    EXPECT_EQ(defs[0]->upgradeLevel->GetPrice(3), 100);
    EXPECT_EQ(log.CountContaining("price multiplier \"abc\""), 1);
}

TEST(UpgradeCastleTest, RowsOfTheFormulaAndStepTablesBecomeProviders) {
    // The formula rows name Gold before Mill while the slots list Mill first, so rows must be
    // matched by id and not by position. Gold also comes back after the Mill rows, which shows
    // that a building's rows need not be adjacent.
    const Tables t("Mill,Mana Mill,Grinds,0,1,\"1,5\",light,dark\nGold,,,0,1,\"1,5\",,\nTax,,,0,1,\"1,5\",,\n",
                   "Gold,Other,9,9\nMill,ManaMill,5,2\n,IncomeSoftCurrency,1,3\nGold,GoldIncomeSoftCurrency,4,4\n",
                   "Mill,A,1,10\n,A,2,20\n,,3,30\nMill,B,3,7\nGold,A,1,99\n");
    auto defs = t.Read();
    ASSERT_EQ(defs.size(), 3u);
    const UpgradeCastle& mill = *defs[0];
    EXPECT_EQ(mill.Name, "Mill");
    EXPECT_EQ(mill.NameToShow, "Mana Mill");
    EXPECT_EQ(mill.Desc, "Grinds");
    EXPECT_EQ(mill.Icon, "light");
    EXPECT_EQ(mill.IconDark, "dark");
    const IUpgradeLevel& u = *mill.upgradeLevel;

    // Linear: 5 at level 0, 2 at every other level; levels 0..3 sum to 11.
    EXPECT_EQ(u.Get("ManaMill", 0), 5);
    EXPECT_EQ(u.Get("ManaMill", 1), 2);
    EXPECT_EQ(u.Get("ManaMill", 7), 2);
    int sum = 0;
    for (int i = 0; i <= 3; ++i) sum += u.Get("ManaMill", i);
    EXPECT_EQ(sum, 11);
    EXPECT_EQ(u.Get("IncomeSoftCurrency", 4), 3);  // the empty id row belongs to the mill

    // Steps: A, A, (empty), B; "StepLevel" 3 is level index 2.
    EXPECT_EQ(u.Get("A", 0), 10);
    // This value comes from the row with neither id nor key, which continues both the mill and its
    // run A.
    EXPECT_EQ(u.Get("A", 2), 30);
    // A preset gives 0 past its last level, while the fixed-step keys above go on giving their
    // value.
    EXPECT_EQ(u.Get("A", 3), 0);
    // B begins at "StepLevel" 3, so its first value sits at index 2.
    EXPECT_EQ(u.Get("B", 2), 7);
    EXPECT_EQ(u.Get("B", 3), 0);
    EXPECT_EQ(u.Get("Missing", 0), 0);

    const std::vector<IUpgradeLevel::KeyValue> all = u.GetAll(2);
    const std::vector<IUpgradeLevel::KeyValue> expected = {
        {"ManaMill", 2}, {"IncomeSoftCurrency", 3}, {"A", 30}, {"B", 7}};
    // The comparison includes order: formula keys first, then step runs, each in table order.
    EXPECT_EQ(all, expected);

    // Gold's A is separate from the mill's, though both use the same key.
    EXPECT_EQ(defs[1]->upgradeLevel->Get("A", 0), 99);
    EXPECT_EQ(defs[1]->upgradeLevel->Get("GoldIncomeSoftCurrency", 0), 4);
    // No rows: no keys.
    EXPECT_TRUE(defs[2]->upgradeLevel->GetAll(0).empty());
    EXPECT_EQ(defs[2]->upgradeLevel->Get("A", 0), 0);
}

// The first step row comes before any key and is skipped. The four duplicates are the second A row
// of the formula, the step run A that clashes with it, level 1 given twice within B, and the
// second run of B, which is found only when the last run is closed.
TEST(UpgradeCastleTest, AuthoringFaultsAreReportedAndTheFirstValueKept) {
    Engine::LogCapture log;
    const Tables t("Mill,,,0,1,\"1,5\",,\n", "Mill,A,1,1\n,A,9,9\n",
                   "Mill,,1,50\n,A,1,7\n,B,1,3\n,,1,4\n,C,1,8\n,B,2,6\n");
    auto defs = t.Read();
    const IUpgradeLevel& u = *defs[0]->upgradeLevel;
    EXPECT_EQ(u.Get("A", 0), 1);  // the formula row came first
    EXPECT_EQ(u.Get("B", 0), 3);  // the level given twice keeps the first
    EXPECT_EQ(u.Get("B", 1), 0);  // the second run of B is dropped
    EXPECT_EQ(u.Get("C", 0), 8);
    // A, B and C are left; refused entries add no further keys.
    EXPECT_EQ(u.GetAll(0).size(), 3u);
    EXPECT_EQ(log.CountContaining("has no bonus key"), 1);
    EXPECT_EQ(log.CountContaining("is given twice"), 4);
    EXPECT_EQ(log.CountContaining("BuildingStep.csv:2"), 1);  // the line of the file is named
}

TEST(UpgradeCastleTest, AuthoredTablesDescribeEveryBuilding) {
    const std::filesystem::path data = std::filesystem::path(WICKER_SOURCE_DIR) / "data";
    Engine::GameDataBase db(data / "tables");
    Engine::SpriteCatalogue sprites;
    ASSERT_TRUE(sprites.LoadFile((data / "sprites" / "buildings.csv").string()));
    // Capturing starts after the sprite list is loaded, so the check below covers only fetching
    // the tables and reading them.
    Engine::LogCapture log;
    auto defs =
        UpgradeCastle::ReadAll(db.Table("BuldingsSlots"), db.Table("BuildingFormula"), db.Table("BuildingStep"));
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Warning) + log.CountLevel(Engine::LogLevel::Error), 0);

    // Each building with the keys its value formatter shows.
    const std::map<std::string, std::set<std::string>> keys = {
        {"Copper", {"CopperIncomeSoftCurrency"}},
        {"Silver", {"SilverIncomeSoftCurrency"}},
        {"Gold", {"GoldIncomeSoftCurrency"}},
        {"HealingTower", {"Healing"}},
        {"SourceOfPower", {"AllPower"}},
        {"WellOfLife", {"AllHP"}},
        {"House", {"AdventurerDmg", "AdventurerHp", "PeopleCount"}},
        {"Barracks", {"WarriorDmg", "WarriorHp"}},
        {"Archer", {"ArcherDmg", "ArcherHp"}},
        {"Castle", {"IncomeSoftCurrency", "PeopleCount"}},
        {"Mill", {"IncomeSoftCurrency", "ManaMill"}},
        {"Forgery", {"Dmg", "Hp"}},
        {"Tax", {"TaxCount", "TaxMaxMoney", "TaxIncomeSoftCurrency"}},
    };
    // Together with the lookup in the loop, this fails when a building is added to the tables
    // without its keys being listed here.
    ASSERT_EQ(defs.size(), keys.size());
    for (const auto& def : defs) {
        SCOPED_TRACE(def->Name);
        // Stops before `keys.at` below, which would throw on an unknown name.
        ASSERT_TRUE(keys.contains(def->Name));
        std::set<std::string> present;
        for (const auto& [key, value] : def->upgradeLevel->GetAll(0)) present.insert(key);
        // Equal sets are required, so an extra key fails as well as a missing one.
        EXPECT_EQ(present, keys.at(def->Name));
        EXPECT_FALSE(def->NameToShow.empty());
        EXPECT_TRUE(sprites.Contains(def->Icon)) << def->Icon;
        EXPECT_TRUE(sprites.Contains(def->IconDark)) << def->IconDark;
        // Twenty levels, each dearer than the one before.
        for (int level = 1; level < 20; ++level)
            EXPECT_GT(def->upgradeLevel->GetPrice(level + 1), def->upgradeLevel->GetPrice(level));
    }
    // The first castle upgrades cost what the first levels pay.
    const auto castle = std::find_if(defs.begin(), defs.end(), [](const auto& d) { return d->Name == "Castle"; });
    EXPECT_LE((*castle)->upgradeLevel->GetPrice(1), 700);
    EXPECT_LE((*castle)->upgradeLevel->GetPrice(2), 1000);
}

}  // namespace
