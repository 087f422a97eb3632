/*
 * Checks the provider against small CSV tables written to a temporary folder. The fixture sets up
 * a runtime, a saver and a provider, and each table test calls Tables first, then picks the level
 * through the saver and reads the results. The cases cover fill-down rows, the route of a boss
 * item to the victory reward, and the rewriting of item ids.
 */
#include "battle/HutMonstersProvider.h"

#include "battle/HutHooks.h"
#include "battle/VictoryController.h"
#include "items/ItemBonusProvider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/storage/GameDataBase.h"
#include "shell/GameData.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Blank MobId and MobLevel cells continue the row above. Goblin level 2 has Health twice, 20 and
// then 22, and bat names a template that SetUp does not register and has no Health row.
const char* kEnemys =
    "MobId,MobName,MobLevel,StatType,StatValue\n"
    "goblin,mobs/goblin,1,Atack,3\n"
    ",,,Health,10\n"
    ",,2,Atack,5\n"
    ",,,Health,20\n"
    ",,2,Health,22\n"
    "wolf,mobs/wolf,1,Atack,4\n"
    ",,,Health,12\n"
    "bat,mobs/missing,1,Atack,1\n";

class HutMonstersProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt.RegisterTemplate("mobs/goblin", [](Engine::GameObject&) {});
        rt.RegisterTemplate("mobs/wolf", [](Engine::GameObject&) {});
        Game::Data::saver = &saver;
        provider = Engine::GameObject::Create("Provider")->AddComponent<HutMonstersProvider>();
    }
    // The static saver pointer refers to a member of this fixture, so it must be cleared before
    // the fixture goes away.
    void TearDown() override {
        Game::Data::saver = nullptr;
        HutHooks::Reset();
    }
    // Both files must be on disk before the database opens the folder. The provider only borrows
    // the database, which stays owned by the fixture.
    void Tables(const std::string& levels) {
        folder.Write("Levels.csv", levels);
        folder.Write("Enemys.csv", kEnemys);
        db = std::make_unique<Engine::GameDataBase>(folder.Path());
        provider->dataBase = db.get();
    }
    static std::vector<std::string> Ids(const std::vector<MonsterData>& list) {
        std::vector<std::string> out;
        for (const MonsterData& m : list) out.push_back(m.template_);
        return out;
    }
    // Declared first and so destroyed last, after the database. That order works because the
    // provider's OnDestroy touches only `instance`, not its tables.
    Engine::Runtime rt;
    Saver saver;
    Testing::TempFolder folder;
    std::unique_ptr<Engine::GameDataBase> db;
    HutMonstersProvider* provider = nullptr;
};

const char* kHeader =
    "LevelId,SlotId,SlotEnemy,EnemyLevel,EnemyRewardType,EnemyRewardValue,EnemyExperience,SlotAttack,"
    "SlotBuldingIcon\n";

TEST_F(HutMonstersProviderTest, RowsFillDownLevelAndSlot) {
    // Level 2 has slot 1 on two rows, the second with blank ids, and slot 2 on one. Level 3 starts
    // its own slot 1, which must not leak into level 2's list.
    Tables(std::string(kHeader) +
           "2,1,goblin,1,SoftCurrency,7,1,3,Hut1\n"
           ",,goblin,2,Item,Sword_Rare,2,5,\n"
           ",2,wolf,1,SoftCurrency,x,1,0,Hut2\n"
           "3,1,bat,1,SoftCurrency,4,1,,Hut1\n");
    saver.level = 1;  // level number 2
    const std::vector<MonsterData> hut1 = provider->Get("1");
    ASSERT_EQ(hut1.size(), 2u);
    EXPECT_EQ(Ids(hut1), (std::vector<std::string>{"mobs/goblin", "mobs/goblin"}));
    EXPECT_EQ(hut1[0].attack, 3);
    EXPECT_EQ(hut1[0].hp, 10);
    EXPECT_EQ(hut1[0].reward, 7);
    EXPECT_EQ(hut1[1].attack, 5);
    EXPECT_EQ(hut1[1].hp, 22);  // a later stat row of the level overwrites
    EXPECT_EQ(hut1[1].items, "Sword2|2");
    EXPECT_EQ(hut1[1].reward, 0);
    EXPECT_EQ(hut1[1].exp, 2);
    EXPECT_EQ(hut1[1].monsterLevel, 2);
    const std::vector<MonsterData> hut2 = provider->Get("2");
    ASSERT_EQ(hut2.size(), 1u);
    EXPECT_EQ(hut2[0].template_, "mobs/wolf");
    EXPECT_EQ(hut2[0].reward, 0);  // not a whole number
    // GetMax: only rows naming the slot count, and below 2 reads 1.
    EXPECT_EQ(provider->GetMax("1"), 3);
    // Slot 2 has a SlotAttack of 0, and slot 9 has no row at all; both end at the minimum.
    EXPECT_EQ(provider->GetMax("2"), 1);
    EXPECT_EQ(provider->GetMax("9"), 1);
    EXPECT_TRUE(provider->Get("9").empty());

    // Level number 3 now, whose only row is the bat.
    saver.level = 2;
    const std::vector<MonsterData> level3 = provider->Get("1");
    ASSERT_EQ(level3.size(), 1u);
    EXPECT_EQ(level3[0].template_, "");  // its template does not exist
    EXPECT_EQ(level3[0].attack, 1);
    EXPECT_EQ(level3[0].hp, 0);
    EXPECT_TRUE(provider->Get("2").empty());
}

TEST_F(HutMonstersProviderTest, BossItemGoesToTheVictoryRewardNotTheBoss) {
    // Rows one and three carry items and row two carries coins, so the list tests both that the
    // later item replaces the earlier one and that a coin row does not clear it.
    Tables(std::string(kHeader) +
           "1,boss,goblin,1,Item,Bow_Legendary,3,1,\n"
           ",,goblin,1,SoftCurrency,50,3,,\n"
           ",,wolf,1,Item,Armor_Uncommon,3,,\n");
    // The bonus table lists the items under their rewritten names, because Armor_Uncommon reaches
    // the victory controller as Armor2|1.
    Stowline::Item bow, armor;
    bow.itemName = "Bow2";
    armor.itemName = "Armor2";
    ItemBonusProvider table;
    table.itemsList = {{&bow, HeroBonusType::Weapon, {}, {}, 1}, {&armor, HeroBonusType::Armor, {}, {}, 1}};
    auto* victory = Engine::GameObject::Create("Victory")->AddComponent<VictoryController>();
    victory->bonusProvider = &table;
    const std::vector<MonsterData> boss = provider->Get("boss");
    ASSERT_EQ(boss.size(), 3u);
    for (const MonsterData& m : boss) {
        EXPECT_EQ(m.reward, 0);
        EXPECT_EQ(m.items, "");
    }
    // The last boss row with an item wins.
    ASSERT_TRUE(victory->items.has_value());
    ASSERT_EQ(victory->items->size(), 1u);
    EXPECT_EQ(victory->items->front().ItemString(), "Armor2|1");
}

// No fixture is needed, as ChangeName is static and reads no tables. Amul_Sword_Epic and
// Steel_Armor_Common fail if the order of the replacements is broken, and HpPotion shows that an
// id without a known part passes through unchanged.
TEST(HutMonstersProviderChangeName, TurnsItemIdsIntoItemStrings) {
    const std::pair<const char*, const char*> cases[] = {
        {"Sword_Rare", "Sword2|2"},
        {"Amul_Sword_Epic", "Necklace2|3"},
        {"Steel_Armor_Common", "Armor3|0"},
        {"Armor_Uncommon", "Armor2|1"},
        {"Bow_Legendary", "Bow2|4"},
        {"Amul_Shield_Common", "Necklace1|0"},
        {"", ""},
        {"HpPotion", "HpPotion"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(HutMonstersProvider::ChangeName(in), out) << in;
}

}  // namespace
