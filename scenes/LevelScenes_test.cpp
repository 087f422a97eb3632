/*
 * Plays whole level scenes without a window, stepping the runtime in fixed frames and reading the
 * results from live components and the save. The LevelSceneTest fixture loads "Lvl1" over a
 * temporary data folder before each test; the tests then step time, change a state or a save
 * entry, and wait in bounded loops for the effect. The last test uses no fixture: it runs
 * PlayASecondOfLevelOne with two different saves in both orders and compares the text each run
 * returns, to show that nothing leaks through static state.
 */
#include "scenes/LevelScenes.h"

#include "battle/AiAssasinStatePatrol.h"
#include "battle/AiBehavior.h"
#include "battle/AiStatePatrol.h"
#include "battle/AssasinSpawner.h"
#include "battle/BattleHooks.h"
#include "battle/CameraScaler.h"
#include "battle/DamageTaker.h"
#include "battle/DefendersSpawner.h"
#include "battle/HutHooks.h"
#include "battle/MonsterView.h"
#include "battle/PrincessView.h"
#include "battle/UiManager.h"
#include "battle/VictoryController.h"
#include "castle/CastleHooks.h"
#include "castle/CastleView.h"
#include "castle/HealHome.h"
#include "heroes/ClassParams.h"
#include "heroes/HeroCounter.h"
#include "heroes/HeroView.h"
#include "heroes/SpawnPoint.h"
#include "items/ItemBonusProvider.h"
#include "items/ItemForge.h"
#include "items/stowline/InventoryController.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/device/DeviceServices.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/serial/JsonRecord.h"
#include "platform/storage/GameDataBase.h"
#include "platform/storage/PlayerPrefs.h"
#include "scenes/LevelManager.h"
#include "shell/AudioManager.h"
#include "shell/EquipHints.h"
#include "shell/EventManager.h"
#include "shell/GameData.h"
#include "shell/GameInstance.h"
#include "shell/HeroData.h"
#include "shell/Saver.h"
#include "shell/SaverAsset.h"
#include "shell/ui/UIHandler.h"
#include "tests/support/ProcessState.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60;

// A new game's first level, built in this process from the game's own tables.
class LevelSceneTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so the temporary folder is already in place.
    // The scenes must be registered before "Lvl1" can be loaded by name.
    LevelSceneTest() {
        Engine::Log::SetEcho(false);
        RegisterLevelScenes(rt);
        rt.LoadSceneNow("Lvl1");
    }
    // The runtime goes down first, so the scene's objects are torn down while the device services
    // are still there.
    ~LevelSceneTest() override {
        rt.Shutdown();
        Engine::DeviceServices::ResetAll();
    }
    // A span is rounded up to whole frames: 0.02 s takes two steps, because after the first one t
    // is about 0.0167 and still below the limit.
    void Seconds(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) rt.Step(kFrame);
    }
    // Heroes are the children of the HeroCounter object, in child order, which lets a test match
    // them with the save's roster by index. Children without a HeroView are skipped, and before
    // the counter is published the list is empty.
    std::vector<HeroView*> Field() const {
        std::vector<HeroView*> heroes;
        if (!HeroCounter::instance) return heroes;
        const Engine::Transform& field = HeroCounter::instance->transform();
        for (int i = 0; i < field.childCount(); ++i)
            if (auto* view = field.GetChild(i)->gameObject().GetComponent<HeroView>()) heroes.push_back(view);
        return heroes;
    }

    // Declared before rt so that it is created first and destroyed last; the runtime then has its
    // folder for as long as it lives.
    Testing::TempDataFolder data;
    Engine::Runtime rt;
};

// Measured in the plane; depth does not count.
float Distance(const Engine::GameObject& a, const Engine::GameObject& b) {
    return Engine::Vector2::Distance(a.transform().position(), b.transform().position());
}

// Every hook slot the level's play calls is filled by the level scene, and
// every scene-held table is empty again once the scene unloads.
TEST_F(LevelSceneTest, TheLevelFillsEveryHookPlayNeedsAndItsUnloadEmptiesThem) {
    // The slot holds a question and not a stored answer, because the same table is asked twice:
    // after the load and again after the unload.
    struct Slot {
        const char* name;
        std::function<bool()> filled;
    };
    const Slot slots[] = {
        {"BattleHooks.showDamage", [] { return bool(BattleHooks::Get().showDamage); }},
        {"BattleHooks.showReward", [] { return bool(BattleHooks::Get().showReward); }},
        {"BattleHooks.feedbackTriggerInterOnHide", [] { return bool(BattleHooks::Get().feedbackTriggerInterOnHide); }},
        {"HutHooks.enableRebuild", [] { return bool(HutHooks::Get().enableRebuild); }},
        {"HutHooks.flyItem", [] { return bool(HutHooks::Get().flyItem); }},
        {"CastleHooks.feedbackTriggerInterOnHide", [] { return bool(CastleHooks::Get().feedbackTriggerInterOnHide); }},
        {"UIHandler.resetHeroCounters", [] { return bool(UIHandler::Hooks().resetHeroCounters); }},
        {"UiManager.heroAgents", [] { return bool(UiManager::Hooks().heroAgents); }},
        {"UiManager.rebuild", [] { return bool(UiManager::Hooks().rebuild); }},
        {"VictoryController.activeHeroes", [] { return bool(VictoryController::Hooks().activeHeroes); }},
        {"VictoryController.clearMarks", [] { return bool(VictoryController::Hooks().clearMarks); }},
        {"VictoryController.isMapBuilding", [] { return bool(VictoryController::Hooks().isMapBuilding); }},
        {"CameraScaler.heroRank", [] { return bool(CameraScaler::Hooks().heroRank); }},
        {"CameraScaler.showHeads", [] { return bool(CameraScaler::Hooks().showHeads); }},
        {"CameraScaler.useChargedHead", [] { return bool(CameraScaler::Hooks().useChargedHead); }},
        {"CameraScaler.setSelectCount", [] { return bool(CameraScaler::Hooks().setSelectCount); }},
        {"ItemBonusProvider.bonusDmg", [] { return bool(ItemBonusProvider::Hooks().bonusDmg); }},
        {"ItemBonusProvider.bonusHp", [] { return bool(ItemBonusProvider::Hooks().bonusHp); }},
        {"ItemForge.spendCoins", [] { return bool(ItemForge::Hooks().spendCoins); }},
        {"InventoryController.heroContext",
         [] { return bool(Stowline::InventoryController::HeroHooks().heroContext); }},
        {"EquipHints.betterItemOwned", [] { return bool(EquipHints::Hooks().betterItemOwned); }},
    };
    for (const Slot& slot : slots) EXPECT_TRUE(slot.filled()) << slot.name;
    // Kept out of the table above because its holder survives a scene change, so it is not
    // expected to empty with the rest.
    EXPECT_TRUE(Saver::Hooks().itemGet);  // held by the kept analytics object

    // Loading a scene with nothing in it unloads the level while the runtime keeps going, so the
    // slots must be emptied by the unload itself and not by Shutdown.
    rt.RegisterScene("Empty", [](Engine::Scene&) {});
    rt.LoadSceneNow("Empty");
    for (const Slot& slot : slots) EXPECT_FALSE(slot.filled()) << slot.name;
}

TEST_F(LevelSceneTest, StartedWithoutThePreloaderItStillHasTheEventBusAndStartUpService) {
    // The fixture loads no scene before "Lvl1", so both must come from the level's own build.
    EXPECT_NE(EventManager::instance(), nullptr);
    EXPECT_TRUE(GameInstance::Exist());
}

TEST_F(LevelSceneTest, TheRosterIsOnTheFieldWithinASecondWithItsTableStats) {
    Seconds(1);
    const std::vector<HeroView*> heroes = Field();
    ASSERT_NE(Game::Data::saver, nullptr);
    const std::vector<HeroData>& roster = Game::Data::saver->heroes;
    // These are assertions because the loop below indexes the first three entries of both lists.
    ASSERT_GE(roster.size(), 3u);
    ASSERT_GE(heroes.size(), 3u);
    // The expected stats come from a fresh read of the resource tables, independent of what the
    // scene holds.
    auto tables = Engine::GameDataBase::FromResources();
    const std::vector<BaseLevelParam> levels = SpawnPoint::GetHeroLevels(*tables, "Adventurer");
    ASSERT_FALSE(levels.empty());
    // Equal speeds collapse in a set, so a single entry at the end would mean that the whole field
    // walks at one speed.
    std::set<float> speeds;
    for (size_t i = 0; i < heroes.size(); ++i) {
        SCOPED_TRACE(i);
        HeroView& hero = *heroes[i];
        // Only the first three are matched by name; the field may hold more heroes than that, and
        // the stats are checked for all of them.
        if (i < 3) {
            EXPECT_EQ(hero.UnitName, roster[i].name);
        }
        EXPECT_EQ(hero.MaxHp(), levels[0].health);  // a new game has no castle bonus
        EXPECT_EQ(hero.CurrentHp(), levels[0].health);
        EXPECT_EQ(hero.Damage(), levels[0].attack);
        auto* agent = hero.GetComponent<Engine::NavMeshAgent>();
        ASSERT_NE(agent, nullptr);
        // The drawn speed must lie within five percent of 1.
        EXPECT_GE(agent->speed, 0.95f);
        EXPECT_LE(agent->speed, 1.05f);
        speeds.insert(agent->speed);
    }
    EXPECT_GT(speeds.size(), 1u);  // each walks at its own drawn speed

    // A hurt hero without a job walks home.
    HeroView& hurt = *heroes[0];
    EXPECT_FALSE(hurt.IsGoingHome());
    hurt.SetCurrentHp(1);
    // No frame is stepped between entering the patrol state and the check, so the way home must be
    // chosen on entry.
    hurt.GetComponent<AiBehavior>()->ChangeState(hurt.GetComponent<AiStatePatrol>());
    EXPECT_TRUE(hurt.IsGoingHome());

    // One sound director, published, playing the battle music.
    const std::vector<AudioManager*> directors = rt.FindObjectsOfType<AudioManager>();
    // Asserted before directors[0] is used; a second director would also leave it open which one
    // is published.
    ASSERT_EQ(directors.size(), 1u);
    EXPECT_EQ(AudioManager::instance.Get(), directors[0]);
    EXPECT_EQ(directors[0]->musicSource->clipName(), "track");
}

// The team window's Attack, as the player would send it: the first three
// heroes join the fight team of the first hut's monsters and patrol.
TEST_F(LevelSceneTest, ATeamSentAgainstAHutWalksThereAndHitsItsMonster) {
    Seconds(1);
    DefendersSpawner* hut = nullptr;
    // Waits at most 15 seconds of game time and stops after the first frame in which a hut other
    // than the boss's has a unit. If several have one in that frame, the last in the list is
    // taken.
    for (float t = 0; t < 15 && !hut; t += kFrame) {
        rt.Step(kFrame);
        for (DefendersSpawner* h : rt.FindObjectsOfType<DefendersSpawner>())
            if (h->spawnerName != "boss" && h->LastUnit()) hut = h;
    }
    ASSERT_NE(hut, nullptr) << "no hut spawned a monster";
    std::vector<HeroView*> team = Field();
    ASSERT_GE(team.size(), 3u);
    team.resize(3);
    // A reference to the monster's own list, so that adding heroes below really enrols them in its
    // fight.
    FighterList& fighters = *hut->LastUnit()->GetComponent<MonsterView>()->Fighters();
    std::vector<float> before;
    // The heroes may die in the fight, so Refs are kept for the later check and the raw pointers
    // in team are not used after this loop.
    std::vector<Engine::Ref<Engine::GameObject>> sent;
    for (HeroView* hero : team) {
        fighters.emplace_back(&hero->gameObject());
        sent.emplace_back(&hero->gameObject());
        before.push_back(Distance(hero->gameObject(), hut->gameObject()));
        // The patrol state is entered after the hero is on the fighters list, so the team is known
        // when the patrol starts.
        hero->GetComponent<AiBehavior>()->ChangeState(hero->GetComponent<AiStatePatrol>());
    }

    bool hit = false;
    for (float t = 0; t < 30 && !hit; t += kFrame) {
        rt.Step(kFrame);
        for (const auto& unit : hut->Units()) {
            const auto* taker = unit ? unit->GetComponent<DamageTaker>() : nullptr;
            // An empty Ref counts as a blow too, since a killed monster's object is gone and its
            // hitpoints can no longer be read.
            hit = hit || !unit || (taker && taker->currentHitpoints < taker->hitpoints);  // hurt or killed
        }
    }
    EXPECT_TRUE(hit) << "no monster of the hut took a blow";
    for (size_t i = 0; i < sent.size(); ++i)
        if (const Engine::GameObject* hero = sent[i].Get()) {
            // A fallen hero is skipped; each survivor must have ended nearer the hut than it
            // started. The indexes match because sent and before were filled in the same loop.
            EXPECT_LT(Distance(*hero, hut->gameObject()), before[i]) << i;
        }
}

// A monster struck down on the field pays its table's coins into the save.
TEST_F(LevelSceneTest, AKilledHutMonsterPaysItsCoins) {
    DamageTaker* taker = nullptr;
    for (float t = 0; t < 15 && !taker; t += kFrame) {
        rt.Step(kFrame);
        for (DefendersSpawner* h : rt.FindObjectsOfType<DefendersSpawner>())
            if (h->spawnerName != "boss" && h->LastUnit()) taker = h->LastUnit()->GetComponent<DamageTaker>();
    }
    ASSERT_NE(taker, nullptr) << "no hut spawned a monster";
    // With a reward of zero the final comparison would hold even if nothing were paid.
    ASSERT_GT(taker->coinsReward, 0);
    // Both numbers are copied before the blow, because the taker may be gone with its monster by
    // the time they are compared.
    const int before = Game::Data::saver->soft, reward = taker->coinsReward;
    // Damage equal to all the remaining hitpoints, so one blow is enough.
    taker->TakeDamage(taker->currentHitpoints);
    Seconds(1);
    EXPECT_EQ(Game::Data::saver->soft, before + reward);
}

TEST_F(LevelSceneTest, TheCastleStandsAtItsPlaceWithThePrincessAndNoAssassinComesOnANewGame) {
    // Half a second of frames lets the scene's objects start before they are looked up.
    Seconds(0.5f);
    CastleView* castle = CastleView::instance();
    ASSERT_NE(castle, nullptr);
    Engine::Transform* figure = castle->transform().Find("CastleFigure");
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(figure->gameObject().activeInHierarchy());
    EXPECT_GT(figure->childCount(), 0);
    auto* princess = rt.FindObjectOfType<PrincessView>();
    ASSERT_NE(princess, nullptr);
    ASSERT_TRUE(princess->_arm);
    EXPECT_TRUE(princess->_arm->HasAnimation("happy"));
    EXPECT_TRUE(princess->_arm->HasAnimation("jump"));
    auto* spawner = rt.FindObjectOfType<AssasinSpawner>();
    ASSERT_NE(spawner, nullptr);
    // The save has had no tax office or mine added to it; the next test adds both and expects this
    // same field to be filled.
    EXPECT_FALSE(spawner->_lastUnit);
    auto* manager = rt.FindObjectOfType<LevelManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_NE(manager->_coinsController, nullptr);
    EXPECT_NE(manager->_pickController, nullptr);
    EXPECT_EQ(manager->spawnNumbers, 1);
}

TEST_F(LevelSceneTest, WithTheTaxOfficeAndAMineAnAssassinWalksToItsSlot) {
    ASSERT_NE(Game::Data::saver, nullptr);
    // The save is changed after the load but before the first step, so the spawner already finds
    // both buildings when its first frame runs.
    Game::Data::saver->savedSlots.emplace_back("Tax", 0);
    Game::Data::saver->rebuilded.push_back("Copper");
    Seconds(0.1f);
    auto* spawner = rt.FindObjectOfType<AssasinSpawner>();
    ASSERT_NE(spawner, nullptr);
    Engine::GameObject* assassin = spawner->_lastUnit.Get();
    ASSERT_NE(assassin, nullptr);
    // Time enough to cover the whole way; the walk must then be finished and end within 0.2 units
    // of the slot.
    Seconds(8);
    auto* walk = assassin->GetComponent<AiAssasinStatePatrol>();
    ASSERT_NE(walk, nullptr);
    EXPECT_TRUE(walk->finished);
    EXPECT_LT(Engine::Vector2::Distance(assassin->transform().position(), walk->_slotPosition), 0.2f);
}

TEST_F(LevelSceneTest, TheInfoPauseHoldsEveryHeroOnTheFieldUntilItEnds) {
    Seconds(2);
    const std::vector<HeroView*> heroes = Field();
    ASSERT_FALSE(heroes.empty());
    ASSERT_NE(UiManager::instance.Get(), nullptr);
    // Neither the pause nor the resume is followed by a step, so both must reach the agents at
    // once.
    UiManager::instance->PauseInfo();
    for (HeroView* hero : heroes) EXPECT_TRUE(hero->GetComponent<Engine::NavMeshAgent>()->isStopped());
    UiManager::instance->ResumeInfo();
    for (HeroView* hero : heroes) EXPECT_FALSE(hero->GetComponent<Engine::NavMeshAgent>()->isStopped());
}

// A hurt hero walks home, rests in the heal home beside the castle until it
// is whole, then patrols out again.
TEST_F(LevelSceneTest, AHurtHeroHealsInTheHealHomeAndPatrolsAgain) {
    Seconds(3);
    const std::vector<HeroView*> heroes = Field();
    ASSERT_FALSE(heroes.empty());
    ASSERT_NE(HealHome::instance.Get(), nullptr);
    HeroView& hero = *heroes[0];
    const int max = hero.MaxHp();
    // Integer division rounds down: a maximum of 50 would leave 12, slightly less than a quarter.
    hero.SetCurrentHp(max / 4);
    auto* ai = hero.GetComponent<AiBehavior>();
    auto* patrol = hero.GetComponent<AiStatePatrol>();
    ai->ChangeState(patrol);
    // The time the hero disappeared into the home, with -1 for not yet. The loop ends when he is
    // active again, so t - in is the length of his stay. If he never comes out, t runs to 40 and
    // the upper bound below fails.
    float in = -1;
    float t = 0;
    for (; t < 40; t += kFrame) {
        rt.Step(kFrame);
        if (in < 0 && !hero.gameObject().activeSelf()) in = t;
        if (in >= 0 && hero.gameObject().activeSelf()) break;
    }
    ASSERT_GE(in, 0) << "never taken in";
    EXPECT_LT(in, 10);
    // Three quarters lost: at most (0.75 / 0.05) s inside, less when the
    // rounded ticks heal it sooner.
    EXPECT_GT(t - in, 12);
    // The longest stay is 0.75 / 0.05 = 15 seconds; the bound leaves one second of slack for the
    // steps in and out.
    EXPECT_LT(t - in, 16);
    EXPECT_EQ(hero.CurrentHp(), max);
    EXPECT_EQ(ai->currentState.Get(), patrol);
    // The home must also have let go of him, not just shown him again.
    EXPECT_TRUE(HealHome::instance->go.empty());
    Seconds(3);
    // Three seconds at a speed near 1 are enough to get more than one unit away.
    EXPECT_GT(Distance(hero.gameObject(), HealHome::instance->gameObject()), 1);
}

// What a level-scene test sees after a second of Lvl1 from the given save: the
// field, the castle's totals and whether the scene's hook tables were filled.
std::string PlayASecondOfLevelOne(const std::vector<SavedSlot>& slots) {
    Testing::TempDataFolder data;
    // The given slots are added behind those of the authored save, and the result is stored before
    // the scene loads so that the level starts from it.
    Saver save = SaverAsset::Authored();
    save.savedSlots.insert(save.savedSlots.end(), slots.begin(), slots.end());
    Engine::PlayerPrefs::SetString(Game::Data::kSaveKey, Engine::JsonRecord::ToJson(save));
    // Lives outside the runtime's block, so the text is still there after the runtime is gone.
    std::ostringstream seen;
    {
        Engine::Runtime rt;
        RegisterLevelScenes(rt);
        rt.LoadSceneNow("Lvl1");
        // Counted in frames and not in summed time, so that two runs take exactly the same number
        // of steps.
        for (int frame = 0; frame < 60; ++frame) rt.Step(kFrame);
        // All of this is read before Shutdown, while the scene still holds its statics and hooks.
        // A missing counter shows as -1, which tells it apart from an empty field; the two hooks
        // print as 1 or 0, so "11" means both are filled.
        seen << "heroes " << (HeroCounter::instance ? HeroCounter::instance->transform().childCount() : -1) << " limit "
             << CastleView::heroLimit << " warrior " << SpawnPoint::WarriorParams->Class_Dmg() << "/"
             << SpawnPoint::WarriorParams->Class_Hp() << " bonus " << CastleView::bonusDmg << "/" << CastleView::bonusHp
             << " hooks " << bool(BattleHooks::Get().showReward) << bool(UIHandler::Hooks().resetHeroCounters);
        rt.Shutdown();
    }
    Engine::DeviceServices::ResetAll();
    return seen.str();
}

// The test main's promise: each test starts as a fresh process does, so two
// scene tests see the same whichever of them runs first in one process.
TEST(LevelSceneOrder, TwoLevelTestsSeeTheSameInEitherOrder) {
    Engine::Log::SetEcho(false);
    const std::vector<SavedSlot> newGame;
    const std::vector<SavedSlot> builtUp = {SavedSlot("House", 2), SavedSlot("Barracks", 1)};
    auto run = [](const std::vector<SavedSlot>& slots) {
        // Without this reset a run would start with the statics left by the one before it.
        Testing::ResetProcessState();
        return PlayASecondOfLevelOne(slots);
    };
    // The order is plain, built, built, plain: the new game is seen first and again after two
    // built-up runs, the built-up save once after each kind. State carried over would make a pair
    // differ.
    const std::string plainFirst = run(newGame);
    const std::string builtSecond = run(builtUp);
    const std::string builtFirst = run(builtUp);
    const std::string plainSecond = run(newGame);
    EXPECT_EQ(plainFirst, plainSecond);
    EXPECT_EQ(builtFirst, builtSecond);
    // Guards the two checks above, which would also pass if the text did not depend on the save.
    EXPECT_NE(plainFirst, builtFirst);  // the two tests do see different castles
}

}  // namespace
