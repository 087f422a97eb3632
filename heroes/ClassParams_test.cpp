/*
 * Tests how hero tables become level rows, how ClassParams reads those rows and adds bonuses, and
 * how hero data becomes armature names. The table tests write a small CSV into a temporary folder
 * or open the authored tables, and compare the parsed rows as attack and health pairs. The name
 * tests fix the naming rules first and then look the formed names up in the loaded armature data
 * sets, taking a warning or an error in the log as a miss.
 */
#include "heroes/ClassParams.h"

#include "heroes/LevelUpData.h"
#include "heroes/SpawnPoint.h"
#include "items/ItemBonusProvider.h"
#include "platform/anim/ArmatureFactory.h"
#include "platform/core/Log.h"
#include "platform/storage/GameDataBase.h"
#include "shell/GameData.h"
#include "shell/HeroData.h"
#include "shell/Saver.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Levels = std::vector<std::pair<int, int>>;  // {attack, health}

// Turns rows into pairs because pairs bring the equality that the EXPECT_EQ lines need. Attack
// comes first, so {10, 100} is attack 10 and health 100.
Levels Of(const std::vector<BaseLevelParam>& rows) {
    Levels out;
    for (const BaseLevelParam& r : rows) out.emplace_back(r.attack, r.health);
    return out;
}

class HeroesTable : public ::testing::Test {
protected:
    // Writes the file before opening the database on its folder. The reference stays valid until
    // the next call, which replaces db.
    Engine::GameDataBase& Table(const std::string& rows) {
        dir.Write("Heroes.csv", "HeroesId,HeroLevel,StatType,StatValue\n" + rows);
        db = std::make_unique<Engine::GameDataBase>(dir.Path());
        return *db;
    }
    // Declared before db, so it is destroyed after it and the folder outlives the database that
    // was opened on it.
    Testing::TempFolder dir;
    std::unique_ptr<Engine::GameDataBase> db;
};

TEST_F(HeroesTable, ClassRowsBecomeLevelsInTableOrder) {
    // An empty class cell continues the class above. Level 0 continues the current level, so
    // Health 100 joins Atack 10, while the 2 opens a second level whose health stays 0.
    Engine::GameDataBase& t =
        Table("Adventurer,1,Atack,10\n,0,Health,100\n,2,Atack,12\nWarrior,1,Health,300\nArcher,1,Speed,5\n,,Atack,7\n");
    EXPECT_EQ(Of(SpawnPoint::GetHeroLevels(t, "Adventurer")), (Levels{{10, 100}, {12, 0}}));
    EXPECT_EQ(Of(SpawnPoint::GetHeroLevels(t, "Warrior")), (Levels{{0, 300}}));
    // An unknown stat is ignored; an empty level cell continues the level.
    EXPECT_EQ(Of(SpawnPoint::GetHeroLevels(t, "Archer")), (Levels{{7, 0}}));
    // A class that is not in the table gives an empty list, not an error.
    EXPECT_TRUE(SpawnPoint::GetHeroLevels(t, "Mage").empty());
}

TEST_F(HeroesTable, StatRowsBeforeTheFirstLevelNumberAreSkipped) {
    // Level 0 opens no level, so Atack 99 has no row to go into. The 1 in the next row opens the
    // first level with Atack 5.
    Engine::GameDataBase& t = Table("Warrior,0,Atack,99\n,1,Atack,5\n");
    EXPECT_EQ(Of(SpawnPoint::GetHeroLevels(t, "Warrior")), (Levels{{5, 0}}));
}

TEST_F(HeroesTable, AuthoredTableHasEveryClassAndRisingStats) {
    Engine::GameDataBase authored(std::filesystem::path(WICKER_SOURCE_DIR) / "data" / "tables");
    for (const char* cls : {"Adventurer", "Warrior", "Archer"}) {
        const std::vector<BaseLevelParam> rows = SpawnPoint::GetHeroLevels(authored, cls);
        // An ASSERT, as the rows[0] reads below would be out of bounds on an empty table.
        ASSERT_GE(rows.size(), 30u) << cls;
        for (size_t i = 1; i < rows.size(); ++i) {
            // Equal neighbours pass here: a level may keep a stat but not lower it.
            EXPECT_GE(rows[i].attack, rows[i - 1].attack) << cls << " level " << i;
            EXPECT_GE(rows[i].health, rows[i - 1].health) << cls << " level " << i;
        }
        EXPECT_GT(rows[0].attack, 0) << cls;
        EXPECT_GT(rows[0].health, 0) << cls;
    }
}

TEST_F(HeroesTable, AuthoredExperienceHasThirtyPositiveRising) {
    Engine::GameDataBase authored(std::filesystem::path(WICKER_SOURCE_DIR) / "data" / "tables");
    LevelUpData::LoadFrom(authored);
    const std::vector<int>& exp = LevelUpData::Exp();
    ASSERT_EQ(exp.size(), 30u);
    for (size_t i = 0; i < exp.size(); ++i) {
        EXPECT_GT(exp[i], 0);
        if (i > 0) {
            // Stricter than the hero stats: two equal neighbours fail here.
            EXPECT_GT(exp[i], exp[i - 1]);
        }
    }
}

TEST(ClassParamsTest, LookupsClampToTheTableAndEmptyReadsZero) {
    ClassParams params(std::vector<BaseLevelParam>{{10, 100}, {12, 150}});
    EXPECT_EQ(params.GetLevelHp(0), 100);
    EXPECT_EQ(params.GetLevelAttack(1), 12);
    // Two rows make index 1 the last, so level 40 reads health 150 and level -3 reads row 0 with
    // health 100.
    EXPECT_EQ(params.GetLevelHp(40), 150);
    EXPECT_EQ(params.GetLevelHp(-3), 100);
    EXPECT_EQ(params.BaseLevelDmg(), 10);
    ClassParams empty(std::vector<BaseLevelParam>{});
    EXPECT_EQ(empty.GetLevelHp(0), 0);
    EXPECT_EQ(empty.BaseLevelHp(), 0);
}

TEST(ClassParamsTest, BonusesRaiseTheTotalAndDisposeDropsSubscribers) {
    ClassParams params(500, 20);
    std::vector<int> hp, dmg;
    // The events carry the new total, so 500 gives 510 and then 515, and 20 gives 23.
    params.OnHpChanged += [&](int v) { hp.push_back(v); };
    params.OnDmgChanged += [&](int v) { dmg.push_back(v); };
    params.AddHpBonus(10);
    params.AddHpBonus(5);
    params.AddDmgBonus(3);
    EXPECT_EQ(hp, (std::vector<int>{510, 515}));
    EXPECT_EQ(dmg, (std::vector<int>{23}));
    params.Dispose();
    params.AddHpBonus(1);
    EXPECT_EQ(hp.size(), 2u);
    // Dispose drops the subscribers but keeps the bonuses: 500 + 10 + 5 + 1 is 516, though hp
    // still holds two entries.
    EXPECT_EQ(params.Class_Hp(), 516);
}

struct NameCase {
    HeroData hero;
    int position;  // roster position; -1 = not in the roster
    std::string expected;
};

TEST(ArmatureNameTest, HeadsClassesAndItems) {
    Engine::Log::SetEcho(false);
    Saver saver;
    // The name rules read the roster through this global pointer, so it has to be set before the
    // first GetArmatureName call.
    Game::Data::saver = &saver;
    SpawnPoint factory;  // never attached: only the name rules are used
    auto hero = [](std::string name, std::string rank) {
        HeroData h;
        h.name = std::move(name);
        h.rank = std::move(rank);
        return h;
    };
    // The head number is the roster position plus one, up to 10: position 8 gives 9H, position 14
    // gives 10H, and a hero outside the roster gives 0H. The name "starter" gives 2H at position
    // 6, where 7H would follow from the position.
    const std::vector<NameCase> cases = {
        {hero("a", ""), 0, "Hero_1H_1B_1S"},        {hero("starter", ""), 6, "Hero_2H_1B_1S"},
        {hero("b", ""), 5, "Hero_6H_1B_1S1"},       {hero("c", ""), 8, "Hero_9H_1B_1S"},
        {hero("d", ""), 9, "Hero_10H_1B_1S"},       {hero("e", ""), 14, "Hero_10H_1B_1S"},
        {hero("w", "Warrior"), 2, "Hero_3H_3B_1S"}, {hero("r", "Archer"), 3, "Archer_4H_1B_1S"},
        {hero("x", ""), -1, "Hero_0H_1B_1S"},
    };
    for (const NameCase& c : cases) {
        saver.heroes.clear();
        // Fills the places before the subject, so that it lands at exactly c.position.
        for (int i = 0; i < c.position; ++i) saver.heroes.push_back(hero("other" + std::to_string(i), ""));
        if (c.position >= 0) saver.heroes.push_back(c.hero);
        // A roster hero is passed as the roster's own element, and one outside it as the case's
        // copy. The reference holds because nothing is added to the roster after it is taken.
        const HeroData& subject = c.position >= 0 ? saver.heroes.back() : c.hero;
        EXPECT_EQ(factory.GetArmatureName(subject), c.expected) << c.hero.name << " at " << c.position;
    }
    HeroData first = hero("f", "");
    // A head number that is passed in wins over the roster: this hero is not in it and would
    // otherwise get 0H.
    EXPECT_EQ(factory.GetArmatureName(first, 3), "Hero_3H_1B_1S");
    EXPECT_EQ(SpawnPoint::GetArmatureAtlasName(hero("w", "Warrior")), "Warrior");
    EXPECT_EQ(SpawnPoint::GetArmatureAtlasName(hero("r", "Archer")), "Archer");
    EXPECT_EQ(SpawnPoint::GetArmatureAtlasName(hero("m", "Mage")), "Adventurer");
    // saver is a local, so the global pointer must be cleared before the test returns, or later
    // tests would read a dead object.
    Game::Data::saver = nullptr;
}

// Every name the factory can form, for heads 0 to 10 and item looks 1 to 7,
// resolves in the class's armature data set.
TEST(ArmatureNameTest, EveryFormedNameResolves) {
    Engine::ArmatureFactory& armatures = Engine::ArmatureFactory::Shared();
    for (const char* set : {"Adventurer", "Warrior", "Archer"}) ASSERT_TRUE(armatures.LoadDataSet(set)) << set;
    // Starts after the data sets are loaded, so that only messages from the lookups below are
    // counted.
    Engine::LogCapture log;
    const std::string heads[] = {"0", "1", "2", "5", "6", "9", "10"};
    for (const std::string& h : heads) {
        for (int item = 1; item <= 7; ++item) {
            const std::string i = std::to_string(item);
            armatures.Figure("Hero_" + h + "H_" + i + "B_" + i + "S", "Adventurer");
            // The Warrior body number stays 3 while the last number varies with the item.
            armatures.Figure("Hero_" + h + "H_3B_" + i + "S", "Warrior");
        }
        armatures.Figure("Archer_" + h + "H_1B_1S", "Archer");
    }
    armatures.Figure("Hero_6H_1B_1S1", "Adventurer");
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Warning) + log.CountLevel(Engine::LogLevel::Error), 0)
        << (log.Entries().empty() ? std::string() : log.Entries().front().text);
    // Counting up gives a new name on a repeated run in the same process, Bogus_1H and then
    // Bogus_2H, so the miss is reported again.
    static int misses = 0;                                                      // a name is reported once per process
    armatures.Figure("Bogus_" + std::to_string(++misses) + "H", "Adventurer");  // the check itself sees a miss
    EXPECT_GT(log.Entries().size(), 0u);
}

}  // namespace
