/*
 * Runs huts in a real Runtime against small level and mob tables, stepping the clock by hand and
 * checking waves, rewards, labels and saved kills. Each monster's coin reward equals its place in
 * the list where order matters, so the Rewards helper shows which entries are alive. The Saver
 * belongs to the fixture and outlives a scene load, which is how the tests play a reload. Most
 * waits are written as seconds divided by the step.
 */
#include "battle/DefendersSpawner.h"

#include "battle/BattleHooks.h"
#include "battle/BattleTemplates.h"
#include "battle/DamageTaker.h"
#include "battle/HutHooks.h"
#include "battle/HutMonstersProvider.h"
#include "battle/MarkController.h"
#include "battle/MonsterView.h"
#include "battle/UnitInfo.h"
#include "battle/VictoryController.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/GameDataBase.h"
#include "platform/storage/PlayerPrefs.h"
#include "shell/GameData.h"
#include "shell/ui/UIHandler.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Engine::GameObject;

// Rows with blank leading cells continue the mob named above them, so the goblin has attack 3 and
// health 10.
const char* kEnemys =
    "MobId,MobName,MobLevel,StatType,StatValue\n"
    "goblin,mobs/goblin,1,Atack,3\n"
    ",,,Health,10\n"
    "ghost,mobs/ghost,1,Atack,1\n"
    ",,,Health,1\n";

// Level 1: hut "1" sends seven goblins three at a time; hut "2" two at a
// time; hut "3" has a ghost whose template is missing between two goblins;
// the boss slot sends two bosses at once.
const char* kLevels =
    "LevelId,SlotId,SlotEnemy,EnemyLevel,EnemyRewardType,EnemyRewardValue,EnemyExperience,SlotAttack,"
    "SlotBuldingIcon\n"
    "1,1,goblin,1,SoftCurrency,1,0,3,Hut1\n"
    ",,goblin,1,SoftCurrency,2,0,,\n"
    ",,goblin,1,SoftCurrency,3,0,,\n"
    ",,goblin,1,SoftCurrency,4,0,,\n"
    ",,goblin,1,SoftCurrency,5,0,,\n"
    ",,goblin,1,SoftCurrency,6,0,,\n"
    ",,goblin,1,SoftCurrency,7,0,,\n"
    ",2,goblin,1,SoftCurrency,1,0,2,Hut1\n"
    ",,goblin,1,SoftCurrency,2,0,,\n"
    ",,goblin,1,SoftCurrency,3,0,,\n"
    ",3,goblin,1,SoftCurrency,1,0,1,Hut1\n"
    ",,ghost,1,SoftCurrency,2,0,,\n"
    ",,goblin,1,SoftCurrency,3,0,,\n"
    ",boss,goblin,1,SoftCurrency,1,1,2,Hut1\n"
    ",,goblin,1,SoftCurrency,1,1,,\n";

// The hut's cooldown of 5 s takes 250 of these steps.
constexpr float kStep = 0.02f;

class DefendersSpawnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEcho(false);
        folder.Write("tables/Levels.csv", kLevels);
        folder.Write("tables/Enemys.csv", kEnemys);
        db = std::make_unique<Engine::GameDataBase>(folder / "tables");
        // Has to be set before a hut starts, since Start reads the saved kills from it.
        Game::Data::saver = &saver;
        // Matched to the step the tests pass to the runtime, so that one Step carries one fixed
        // update; the checks for one monster per step rely on it.
        rt.time().fixedDeltaTime = kStep;
        RegisterBattleTemplates(rt);
        rt.RegisterScene("Level", [this](Engine::Scene&) {
            // Created with the scene, so every load has a provider before the test adds a hut;
            // without one the hut would find no monsters.
            auto* provider = GameObject::Create("Provider")->AddComponent<HutMonstersProvider>();
            provider->dataBase = db.get();
        });
        rt.LoadSceneNow("Level");
    }
    void TearDown() override {
        // The pointer, the hooks and the counter are global and would carry over into the next
        // test; the pointer would also refer to a destroyed fixture.
        Game::Data::saver = nullptr;
        BattleHooks::Reset();
        HutHooks::Reset();
        DefendersSpawner::destroyCount = 0;
    }
    // Sets the fields before the first step, because Start looks up the list and the saved kills
    // by spawnerName.
    DefendersSpawner* Hut(const std::string& name, GameObject* road = nullptr) {
        GameObject* go = rt.Instantiate("Huts/Hut1", {0, 3, 0});
        auto* hut = go->GetComponent<DefendersSpawner>();
        hut->spawnerName = name;
        hut->pathObject = road;
        return hut;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) rt.Step(kStep);
    }
    // Kills the hut's monsters now alive and waits out their death.
    void KillAll(DefendersSpawner& hut) {
        const std::vector<Engine::Ref<GameObject>> units = hut.Units();  // a kill leaves the list
        for (const auto& unit : units)
            if (GameObject* u = unit.Get()) u->GetComponent<DamageTaker>()->TakeDamage(1000);
        // Waits at most 200 steps, or 4 s, so a monster that fails to die cannot hang the test.
        for (int i = 0; i < 200 && hut.AliveCount() > 0; ++i) rt.Step(kStep);
    }
    std::vector<int> Rewards(const DefendersSpawner& hut) {
        std::vector<int> out;
        for (const auto& unit : hut.Units())
            if (GameObject* u = unit.Get()) out.push_back(u->GetComponent<DamageTaker>()->coinsReward);
        return out;
    }
    // Reads the backdrop first, because SetMonstersLeft hides it at zero and leaves the old text
    // in the label.
    std::string Label(const DefendersSpawner& hut) {
        const Engine::TextLabel* label = hut._destroyHutView->_monsterCount.Get();
        return label->transform().parent()->gameObject().activeSelf() ? label->text() : "hidden";
    }
    int SavedCount(const std::string& name) {
        for (const SpawnerData& r : saver.monsterSpawners)
            if (r.name == name) return r.count;
        // Tells a hut without a record from one with a count of 0.
        return -1;
    }

    Testing::TempDataFolder folder;
    std::unique_ptr<Engine::GameDataBase> db;
    Saver saver;
    // Declared last and so destroyed first, while the tables its provider points to still exist.
    Engine::Runtime rt;
};

TEST_F(DefendersSpawnerTest, WavesOfMaxNumEachFiveSecondsAfterTheLastOneDied) {
    GameObject* road = GameObject::Create("Road");
    road->SetActive(false);
    DefendersSpawner* hut = Hut("1", road);
    Steps(1);
    // Start writes the label even though the road is closed; only FixedUpdate waits for the road.
    EXPECT_EQ(Label(*hut), "x7");
    // A closed road keeps the hut waiting with its cooldown as it was.
    Steps(10);
    EXPECT_EQ(hut->AliveCount(), 0);
    EXPECT_FLOAT_EQ(hut->cooldownCounter, 5);

    road->SetActive(true);
    Steps(1);
    // The counter began full, so the first open step already sends one monster.
    EXPECT_EQ(Rewards(*hut), (std::vector<int>{1}));
    EXPECT_EQ(Label(*hut), "x6");
    Steps(2);
    EXPECT_EQ(Rewards(*hut), (std::vector<int>{1, 2, 3}));
    // Three of seven entries have been sent, which leaves four.
    EXPECT_EQ(Label(*hut), "x4");
    // Another second brings no fourth monster, as the wave is full.
    Steps(50);
    EXPECT_EQ(hut->AliveCount(), 3);

    KillAll(*hut);
    EXPECT_EQ(SavedCount("1"), 3);
    // Stops just short of the 5 s cooldown; the next 0.4 s passes it and leaves steps enough to
    // send three monsters one by one.
    Steps(static_cast<int>(4.8f / kStep));
    EXPECT_EQ(hut->AliveCount(), 0);
    Steps(static_cast<int>(0.4f / kStep));
    EXPECT_EQ(Rewards(*hut), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(Label(*hut), "x1");

    KillAll(*hut);
    Steps(static_cast<int>(5.2f / kStep));
    EXPECT_EQ(Rewards(*hut), (std::vector<int>{7}));
    // The seventh entry has been sent and nothing is left to count, but the hut stands while that
    // monster lives.
    EXPECT_EQ(Label(*hut), "hidden");
    EXPECT_FALSE(hut->Destroyed());
    KillAll(*hut);
    Steps(2);
    EXPECT_TRUE(hut->Destroyed());
    EXPECT_EQ(SavedCount("1"), 7);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("destroyCount"), 1);
}

TEST_F(DefendersSpawnerTest, AReloadResumesAfterTheSavedKills) {
    DefendersSpawner* hut = Hut("1");
    Steps(3);
    KillAll(*hut);
    Steps(static_cast<int>(5.2f / kStep));
    // One of the second wave dies; the other two are alive when the level is left.
    hut->Units().front()->GetComponent<DamageTaker>()->TakeDamage(1000);
    // Gives the death 2 s to play out. The kill makes the saved count 3 + 1 = 4.
    Steps(100);
    EXPECT_EQ(SavedCount("1"), 4);

    rt.LoadSceneNow("Level");
    hut = Hut("1");
    Steps(1);
    // Four saved kills skip four entries and the first step sends the fifth, so two are left.
    EXPECT_EQ(Label(*hut), "x2");
    Steps(2);
    // Entries 6 and 7 were alive when the level was left; having no saved kill, they come again.
    EXPECT_EQ(Rewards(*hut), (std::vector<int>{5, 6, 7}));
}

TEST_F(DefendersSpawnerTest, SlotsCycleAndAMissingTemplateIsSkippedButCounted) {
    DefendersSpawner* two = Hut("2");
    Steps(2);
    ASSERT_EQ(two->Units().size(), 2u);
    const Engine::Transform& slots = two->defPoint->transform();
    // Two slots use the wider spacing: 1.5 * (0 - 1 + 0.5) * 0.5 = -0.375, and the mirror image
    // for the second.
    EXPECT_FLOAT_EQ(slots.Children()[0]->transform().localPosition().x, -0.375f);
    EXPECT_FLOAT_EQ(slots.Children()[1]->transform().localPosition().x, 0.375f);
    // Leaves 4 s for the monsters to walk from the spawn point to their slots.
    Steps(200);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_NEAR(two->Units()[i]->transform().position().x, slots.Children()[i]->transform().position().x, 1e-3f);
    KillAll(*two);
    Steps(static_cast<int>(5.2f / kStep) + 200);
    ASSERT_EQ(two->AliveCount(), 1);
    // The third entry has index 2, and 2 % 2 = 0 sends it to the first slot again.
    EXPECT_NEAR(two->LastUnit()->transform().position().x, slots.Children()[0]->transform().position().x, 1e-3f);

    DefendersSpawner* three = Hut("3");
    Steps(1);
    KillAll(*three);
    Steps(static_cast<int>(5.2f / kStep));
    EXPECT_EQ(Rewards(*three), (std::vector<int>{3}));  // the ghost was skipped
    // One real kill and one skipped ghost; the second goblin is still alive at this point.
    EXPECT_EQ(SavedCount("3"), 2);
    KillAll(*three);
    Steps(2);
    EXPECT_TRUE(three->Destroyed());
}

TEST_F(DefendersSpawnerTest, EmptyHutsAndTheBossSlot) {
    // The table has no slot "9", so the list is empty and the hut falls on its first step.
    DefendersSpawner* none = Hut("9");
    Steps(1);
    EXPECT_TRUE(none->Destroyed());
    EXPECT_EQ(none->maxCountSpawned, 0);

    // A normal level's empty boss slot holds one chest of 1 hit point; its
    // window stays closed until the level's last road opens, which also wakes
    // the chest's name plate (once).
    saver.level = 2;
    GameObject* lastRoad = GameObject::Create("LastRoad");
    lastRoad->SetActive(false);
    DefendersSpawner* boss = Hut("boss");
    boss->pathAllowShow = lastRoad;
    Steps(1);
    // The chest is sent although its window is closed: pathAllowShow governs CanShow and the
    // plate, while spawning looks at pathObject.
    ASSERT_EQ(boss->AliveCount(), 1);
    EXPECT_EQ(boss->LastUnit()->GetComponent<MonsterView>()->MonsterName, "chest");
    EXPECT_EQ(boss->LastUnit()->GetComponent<DamageTaker>()->hitpoints, 1);
    EXPECT_FALSE(boss->CanShow());
    const UnitInfo* plate = boss->LastUnit()->GetComponentInChildren<UnitInfo>(true);
    ASSERT_NE(plate, nullptr);
    EXPECT_FALSE(plate->gameObject().activeSelf());
    lastRoad->SetActive(true);
    Steps(1);
    EXPECT_TRUE(plate->gameObject().activeSelf());
    EXPECT_FALSE(boss->pathAllowShow);
    // Hiding the road again must not close the window, since the reference was cleared when the
    // road first opened.
    lastRoad->SetActive(false);
    EXPECT_TRUE(boss->CanShow());

    // A saved boss kill opens the end window at once.
    saver.monsterSpawners.push_back({"boss", 1});
    rt.LoadSceneNow("Level");
    // Must exist before the hut's first step, because Start asks for the instance to show the end
    // window.
    auto* victory = GameObject::Create("Victory")->AddComponent<VictoryController>();
    Hut("boss");
    Steps(1);
    EXPECT_TRUE(victory->Ended());
}

TEST_F(DefendersSpawnerTest, TheBossSlotIsWonWhenItsKillsReachTheWaveSizeInPlayOrAtStart) {
    // Loads the scene anew but keeps the save, so kills made before carry over as they would in a
    // restart.
    auto restart = [&] {
        rt.LoadSceneNow("Level");
        GameObject::Create("UI")->AddComponent<UIHandler>();
        GameObject::Create("Victory")->AddComponent<VictoryController>();
        DefendersSpawner* boss = Hut("boss");
        Steps(1);
        return boss;
    };
    auto ended = [] { return VictoryController::instance->Ended(); };
    // One of two bosses killed, then a restart: not a win; the second kill is.
    DefendersSpawner* boss = restart();
    // The step inside restart sent the first boss; this one sends the second.
    Steps(1);
    ASSERT_EQ(boss->AliveCount(), 2);
    boss->Units()[0]->GetComponent<DamageTaker>()->TakeDamage(1000);
    Steps(100);
    EXPECT_EQ(SavedCount("boss"), 1);
    EXPECT_FALSE(ended());
    boss = restart();
    EXPECT_FALSE(ended());
    // The saved kill used up the first entry, so only the second boss comes back.
    ASSERT_EQ(boss->AliveCount(), 1);
    KillAll(*boss);
    // One saved kill plus one from this scene reaches the wave size of two.
    EXPECT_TRUE(ended());
    // Both kills saved: the next start ends the level at once.
    restart();
    EXPECT_TRUE(ended());

    // A normal level's fallback chest ends the level when it is opened.
    saver.level = 2;
    // Drops the two boss kills of level 1, which would otherwise count in this level too.
    saver.monsterSpawners.clear();
    boss = restart();
    EXPECT_FALSE(ended());
    KillAll(*boss);
    EXPECT_TRUE(ended());
}

TEST_F(DefendersSpawnerTest, AnEmptiedHutShowsItsRuinAndOffersItsRebuildWithOrWithoutAnAnimation) {
    // A template that exists, no template at all, and a name nothing is registered under. The ruin
    // and the offer must come in all three cases, the animation only in the first.
    for (const char* animation : {"vfx/hutDestroy", "", "vfx/missing"}) {
        SCOPED_TRACE(animation);
        int offered = 0;
        // Replaced on each pass, as it captures that pass's counter by reference.
        HutHooks::Get().enableRebuild = [&](GameObject&) { ++offered; };
        DefendersSpawner* hut = Hut("9");
        hut->_destroyHutView->_animationPrefab = animation;
        Steps(1);
        ASSERT_TRUE(hut->Destroyed());
        EXPECT_EQ(hut->GetComponent<Engine::SpriteRenderer>()->sprite, "rock");
        EXPECT_EQ(offered, 1);
        // Checked right after the step that ruins the hut, before the coroutine removes the
        // animation 1 s later.
        EXPECT_EQ(hut->_destroyHutView->_levelUp.IsValid(), std::string(animation) == "vfx/hutDestroy");
    }
}

TEST_F(DefendersSpawnerTest, TheNextMonsterInheritsTheFightersListAndMarksToggle) {
    DefendersSpawner* hut = Hut("2");
    Steps(2);
    auto* first = hut->Units()[0]->GetComponent<MonsterView>();
    auto* second = hut->Units()[1]->GetComponent<MonsterView>();
    GameObject* hero = GameObject::Create("Hero");
    first->Fighters()->emplace_back(hero);
    EXPECT_TRUE(hut->IsAllowed(hero));
    // Kept as a raw pointer to prove that the second monster gets the very same list and not an
    // equal copy.
    const FighterList* shared = first->Fighters().get();
    first->GetComponent<DamageTaker>()->TakeDamage(1000);
    Steps(100);
    EXPECT_EQ(second->Fighters().get(), shared);
    EXPECT_TRUE(hut->IsAllowed(hero));

    second->SetLvl(1);
    // Pins that a level set as 1 reads back as 0.
    EXPECT_EQ(second->Lvl(), 0);

    GameObject* markA = GameObject::Create("MarkA");
    markA->SetActive(false);
    second->target = markA;
    MarkController marks;
    marks.Set(second);
    EXPECT_TRUE(second->Mark());
    // Setting the same view twice switches its mark off, yet the controller still holds that view.
    marks.Set(second);
    EXPECT_FALSE(second->Mark());
    EXPECT_EQ(marks.HutView(), second);
}

}  // namespace
