/*
 * Tests the boss fight from the heroes' side: who is sent, who replaces the fallen, what a charged
 * head tap does and which effects are played. The fixture writes small level and enemy tables to a
 * temporary folder, builds a boss hut and a camera scaler from them, and replaces the scaler's
 * hooks with ones that record into its own fields. A test places heroes, starts the zone through
 * watchBoss or BossZone, steps the runtime past the short wait and then reads those fields. Hooks
 * and event handlers point back into the fixture, so the dispatcher is cleared after each test.
 */
#include "battle/AiBehavior.h"
#include "battle/AiStateAttack.h"
#include "battle/AiStatePatrol.h"
#include "battle/Attack.h"
#include "battle/BattleTemplates.h"
#include "battle/BattleTestScene.h"
#include "battle/CameraScaler.h"
#include "battle/DamageTaker.h"
#include "battle/DefendersSpawner.h"
#include "battle/HutMonstersProvider.h"
#include "battle/LevelBuilder.h"
#include "battle/UiManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/storage/GameDataBase.h"
#include "shell/Dispatcher.h"
#include "shell/GameData.h"
#include "shell/ui/UIHandler.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Engine::GameObject;

// Level 1's boss hut holds one goblin of 1000 hit points.
const char* kEnemys =
    "MobId,MobName,MobLevel,StatType,StatValue\n"
    "goblin,mobs/goblin,1,Atack,1\n"
    ",,,Health,1000\n";
// The slot id "boss" is the name BuildLevel gives the hut's spawner. The row grants 0 experience,
// which the explosion test overrides by hand.
const char* kLevels =
    "LevelId,SlotId,SlotEnemy,EnemyLevel,EnemyRewardType,EnemyRewardValue,EnemyExperience,SlotAttack,"
    "SlotBuldingIcon\n"
    "1,boss,goblin,1,Item,Sword_Rare,0,1,Hut1\n";

// A boss level's hut and camera scaler with plain hero units; the heroes'
// classes, the heads and the effects are recorded through the hooks.
class BossZoneTest : public BattleTestScene {
protected:
    void SetUp() override {
        // Loads scene "S", whose builder calls FillHooks, so the recording hooks are in place
        // before BuildLevel creates the scaler.
        BattleTestScene::SetUp();
        folder.Write("tables/Levels.csv", kLevels);
        folder.Write("tables/Enemys.csv", kEnemys);
        // The tables have to be written before the database is opened on their folder, and the
        // database has to exist before BuildLevel hands it to the provider.
        db = std::make_unique<Engine::GameDataBase>(folder / "tables");
        Game::Data::saver = &saver;
        // BuildLevel instantiates "Huts/Hut1", so the templates must be registered first.
        RegisterBattleTemplates(rt);
        BuildLevel();
        *Dispatcher::OneArgEvent(HEvent::ON_PLAY_SIMPLE_VFX) += Dispatcher::OneArgHandler(
            [this](const std::any& v) { effects.push_back(std::any_cast<AnimationSpecData>(v)); });
    }
    void FillHooks() override {
        // Keeps two answers apart: a hero without a class gives an empty string, while one missing
        // from ranks gives no value, as a unit with no roster record.
        CameraScaler::Hooks().heroRank = [this](GameObject& hero) -> std::optional<std::string> {
            auto it = ranks.find(&hero);
            if (it == ranks.end()) return std::nullopt;
            return it->second;
        };
        // Shows nothing; it stores the row and the tap callback, so a test can tap a head by
        // calling onTap.
        CameraScaler::Hooks().showHeads = [this](const std::vector<GameObject*>& fighters,
                                                 std::function<void(GameObject&)> tap, bool restart) {
            restarted = restart;
            heads = fighters;
            onTap = std::move(tap);
        };
        CameraScaler::Hooks().useChargedHead = [this](GameObject&) { return charged; };
        CameraScaler::Hooks().setSelectCount = [this](int n) { selectCount = n; };
    }
    void TearDown() override {
        // The effect handler captures this fixture and must not outlive it.
        Dispatcher::ClearAll();
        Game::Data::saver = nullptr;
        BattleTestScene::TearDown();
    }
    // Kept apart from SetUp because a test that loads another scene has to build the level again.
    void BuildLevel() {
        GameObject::Create("Provider")->AddComponent<HutMonstersProvider>()->dataBase = db.get();
        GameObject::Create("LevelBuilder")->AddComponent<LevelBuilder>()->boss = true;
        hut = rt.Instantiate("Huts/Hut1", {0, 8, 0})->GetComponent<DefendersSpawner>();
        hut->spawnerName = "boss";
        scaler = GameObject::Create("Camera")->AddComponent<CameraScaler>();
    }
    // Heroes stand at y 0, with the hut at y 8. The damage is set on each Attack in the unit,
    // inactive children included, so the strike tests can work from a known value.
    GameObject* Hero(float x, const std::string& rank = "", int attack = 10) {
        GameObject* go = Unit(UnitTemplates::HeroSpec(rank), {x, 0}, "Hero");
        View(go)->hero = true;
        for (Attack* a : go->GetComponentsInChildren<Attack>(true)) a->damage = attack;
        ranks[go] = rank;
        return go;
    }
    // Null until the hut has spawned its monster, so tests step the runtime before using it;
    // BossHp needs a living boss.
    GameObject* Boss() const { return hut->LastUnit(); }
    int BossHp() const { return Boss()->GetComponent<DamageTaker>()->currentHitpoints; }

    Testing::TempDataFolder folder;
    std::unique_ptr<Engine::GameDataBase> db;
    Saver saver;
    DefendersSpawner* hut = nullptr;
    CameraScaler* scaler = nullptr;
    std::map<GameObject*, std::string> ranks;
    std::vector<GameObject*> heads;
    std::function<void(GameObject&)> onTap;
    bool charged = true;
    bool restarted = false;
    // Starts at -1, a count the hook would not report, so a hook that was never called shows up.
    int selectCount = -1;
    std::vector<AnimationSpecData> effects;
};

TEST_F(BossZoneTest, TheFirstSixHeroesAreSentAgainstTheBossOnceItLives) {
    for (int heroCount : {3, 7}) {
        SCOPED_TRACE(heroCount);
        // SetUp has already loaded "S", so the first round moves to "T" and the second back to
        // "S". Each load gives an empty field and fills the hooks again.
        rt.LoadSceneNow(heroCount == 3 ? "T" : "S");
        BuildLevel();
        std::vector<GameObject*> field;
        for (int i = 0; i < heroCount; ++i) field.push_back(Hero(static_cast<float>(i) - 3));
        scaler->watchBoss = true;
        // Five frames are 0.1 s, short of the wait; the 15 after them bring the total to 0.4 s,
        // past it.
        Steps(5);  // the boss spawns; the zone waits 0.3 s
        ASSERT_NE(Boss(), nullptr);
        EXPECT_FALSE(scaler->_mv);
        Steps(15);
        ASSERT_EQ(scaler->_mv.Get(), Boss()->GetComponent<MonsterView>());
        // Three heroes are all sent; of seven, the first six go, in the order they were placed.
        const size_t sent = std::min<size_t>(static_cast<size_t>(heroCount), 6);
        const FighterList& fighters = *scaler->_mv->Fighters();
        ASSERT_EQ(fighters.size(), sent);
        for (size_t i = 0; i < sent; ++i) {
            EXPECT_EQ(fighters[i].Get(), field[i]);
            // Switched to the walk (which, without a mesh to walk on, ends at once).
            AiBehavior* ai = field[i]->GetComponent<AiBehavior>();
            AiState* walk = ai->StateOf<AiStatePatrol>();
            EXPECT_TRUE(ai->currentState.Get() == walk || ai->previousState.Get() == walk);
        }
        EXPECT_EQ(selectCount, static_cast<int>(sent));
        EXPECT_EQ(heads, std::vector<GameObject*>(field.begin(), field.begin() + static_cast<long>(sent)));
        EXPECT_NEAR(scaler->_monsterPos.y, Boss()->transform().position().y, 0.5f);  // where it stood
    }
}

TEST_F(BossZoneTest, AHeroWhoJoinsLaterTakesTheFallenOnesPlaceSoTheRowStaysAtSix) {
    std::vector<GameObject*> field;
    for (int i = 0; i < 7; ++i) field.push_back(Hero(static_cast<float>(i) - 3));
    scaler->watchBoss = true;
    Steps(20);
    ASSERT_TRUE(scaler->_mv);
    // A fallen hero stays on the field to be raised again.
    field[2]->GetComponent<DamageTaker>()->die = true;
    Steps(40);
    // The seventh hero takes index 2, where the fallen one stood, and the others keep their
    // places.
    std::vector<GameObject*> expected = {field[0], field[1], field[6], field[3], field[4], field[5]};
    EXPECT_EQ(heads, expected);
    EXPECT_FALSE(restarted);  // the others' heads keep counting
    EXPECT_EQ(scaler->_mv->Fighters()->size(), 6u);
    field[2]->GetComponent<DamageTaker>()->die = false;  // back on its feet: all six places are taken
    Steps(40);
    EXPECT_EQ(heads, expected);
}

TEST_F(BossZoneTest, AChargedHeadTapStrikesTheBossForThreeTimesTheAttack) {
    GameObject* warrior = Hero(-1, "Warrior", 40);
    GameObject* stranger = Hero(1, "Archer", 40);
    // heroRank now has no value for this unit, so ShowUnitInfo must leave it alone, just as it
    // does a null one.
    ranks.erase(stranger);  // no roster record
    Steps(2);
    scaler->BossZone();
    Steps(20);
    ASSERT_TRUE(onTap);
    const int full = BossHp();

    charged = false;  // still cooling down
    onTap(*warrior);
    EXPECT_EQ(BossHp(), full);
    scaler->ShowUnitInfo(stranger);
    scaler->ShowUnitInfo(nullptr);
    EXPECT_TRUE(effects.empty());

    charged = true;
    onTap(*warrior);
    // Three times the attack of 40 is 120.
    EXPECT_EQ(BossHp(), full - 120);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].AnimationType, HAnimationType::SPEC_ATTACK_WARRIOR);
    EXPECT_FLOAT_EQ(effects[0].Position.y, scaler->_monsterPos.y);

    // The damage is far above the hero's hit points, so the later tap comes from a dead hero and
    // must change nothing.
    warrior->GetComponent<DamageTaker>()->TakeDamage(100000);  // a fallen hero strikes no more
    onTap(*warrior);
    EXPECT_EQ(BossHp(), full - 120);
}

// While a window holds the fight, a hero standing by the boss takes it as no
// new target; the last boss kill of a boss level plays the boss explosion.
TEST_F(BossZoneTest, AStoppedFightTakesNoTargetAndTheLastBossKillExplodes) {
    GameObject* hero = Hero(-1, "Warrior", 40);
    Steps(2);
    scaler->BossZone();
    Steps(20);
    ASSERT_NE(Boss(), nullptr);
    auto* attack = hero->GetComponent<AiStateAttack>();
    auto* body = Boss()->GetComponent<Engine::Collider2D>();
    ASSERT_TRUE(attack && body);
    // The same contact is offered twice: held, it adds no target; running, it adds one. The flag
    // is static and would outlast the test, so the round that leaves it false comes last.
    for (bool stopped : {true, false}) {
        SCOPED_TRACE(stopped);
        UiManager::isFightStopped = stopped;
        // Frames already run may have filled the list, so it is emptied to count this contact
        // alone.
        attack->targetsToAttack.clear();
        attack->OnTrigger(AiState::Trigger::TriggerStay, nullptr, body);
        EXPECT_EQ(attack->targetsToAttack.size(), stopped ? 0u : 1u);
    }
    UiManager::isFightStopped = false;

    effects.clear();
    GameObject::Create("UI")->AddComponent<UIHandler>();  // the kill's rewards need a window host
    // Read before the kill, as the boss may be gone by the time the explosion is checked.
    const Engine::Vector2 at = Boss()->transform().position();
    auto* boss = Boss()->GetComponent<DamageTaker>();
    boss->expForHit = 1;
    boss->TakeDamage(1000000);
    Steps(5);
    const auto explosion = std::find_if(effects.begin(), effects.end(), [](const AnimationSpecData& e) {
        return e.AnimationType == HAnimationType::BOSS_EXPLOSION;
    });
    ASSERT_NE(explosion, effects.end());
    EXPECT_FLOAT_EQ(explosion->Position.x, at.x);
    EXPECT_FLOAT_EQ(explosion->Position.y, at.y);
}

TEST_F(BossZoneTest, MeleeHitEffectsByClassAndDrawOnlyDuringTheBossFight) {
    struct Case {
        const char* rank;
        int draw;
        HAnimationType effect;
    };
    // For a hero without a class the draw decides: up to 6 gives the adventurer's effect, from 7
    // the default one. The Warrior and Archer rows give the class's own effect at draws from
    // either end.
    const Case cases[] = {
        {"", 1, HAnimationType::ATTACK_ADVENTURER},        {"", 6, HAnimationType::ATTACK_ADVENTURER},
        {"", 7, HAnimationType::ATTACK_DEFAULT},           {"", 9, HAnimationType::ATTACK_DEFAULT},
        {"Warrior", 9, HAnimationType::ATTACK_WARRIOR},    {"Archer", 1, HAnimationType::ATTACK_ARCHER},
        {"Adventurer", 8, HAnimationType::ATTACK_DEFAULT},
    };
    for (const Case& c : cases) EXPECT_EQ(CameraScaler::HitEffect(c.rank, c.draw), c.effect) << c.rank << " " << c.draw;

    GameObject* left = Hero(-2, "Warrior");
    GameObject* right = Hero(2, "Archer");
    // With no boss fight started, the hit must record no effect.
    scaler->DefaultAttack(*left);  // no boss fight yet
    EXPECT_TRUE(effects.empty());
    Steps(2);
    scaler->BossZone();
    Steps(20);
    // The heroes stand on either side of the boss at x -2 and 2; the left one's effect is flipped
    // and the right one's is not.
    scaler->DefaultAttack(*left);
    scaler->DefaultAttack(*right);
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0].AnimationType, HAnimationType::ATTACK_WARRIOR);
    EXPECT_TRUE(effects[0].Flip);
    EXPECT_EQ(effects[1].AnimationType, HAnimationType::ATTACK_ARCHER);
    EXPECT_FALSE(effects[1].Flip);
}

}  // namespace
