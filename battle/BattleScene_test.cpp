// One hero against a hut of three monsters, headless: the fight runs to the
// end in scaled time with the same outcome under the same seed, and a frame
// drawn mid-fight shows the figures, both kinds of health bar and a damage
// number.
#include "battle/BattleTemplates.h"
#include "battle/BattleTestScene.h"
#include "battle/DamageTaker.h"
#include "battle/DefendersSpawner.h"
#include "battle/HutMonstersProvider.h"
#include "battle/MonsterView.h"
#include "platform/anim/ArmatureFactory.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/RenderConfig.h"
#include "platform/render/RendererFactory.h"
#include "platform/render/Screen.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/WorldPass.h"
#include "platform/storage/GameDataBase.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WorldCanvas.h"
#include "shell/GameData.h"
#include "shell/Saver.h"
#include "shell/ui/UIHandler.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

using namespace Engine;

namespace {

// Blank leading cells continue the row above, so the level 1 goblin has an attack of 1 and a
// health of 6.
const char* kEnemys =
    "MobId,MobName,MobLevel,StatType,StatValue\n"
    "goblin,mobs/goblin,1,Atack,1\n"
    ",,,Health,6\n";

// One slot with three goblins. Their rewards of 10, 20 and 30 make up the 60 coins the fight test
// expects.
const char* kLevels =
    "LevelId,SlotId,SlotEnemy,EnemyLevel,EnemyRewardType,EnemyRewardValue,EnemyExperience,SlotAttack,"
    "SlotBuldingIcon\n"
    "1,1,goblin,1,SoftCurrency,10,1,3,Hut1\n"
    ",,goblin,1,SoftCurrency,20,1,,\n"
    ",,goblin,1,SoftCurrency,30,1,,\n";

// Serves as both the frame length and the fixed step, so the two advance together.
constexpr float kStep = 0.02f;

// The defaulted comparison covers all the fields, step count included, so two runs must agree on
// the length of the fight as well as its result.
struct Outcome {
    bool heroAlive = false;
    int heroHp = 0;
    int coins = 0;
    int mana = 0;
    int steps = 0;
    bool operator==(const Outcome&) const = default;
};

class BattleSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        folder.Write("tables/Levels.csv", kLevels);
        folder.Write("tables/Enemys.csv", kEnemys);
        db = std::make_unique<GameDataBase>(folder / "tables");
        ArmatureFactory::Shared().LoadDataSet("Monsters");
        ArmatureFactory::Shared().LoadDataSet("Warrior");
        Screen::SetSize(540, 960);
        SortingLayers::Set({"Ground", "Default", "UnitsAndTowers", "WorldUI", "Effects"});
    }
    // These are process-wide values that would leak into later tests. The saver belongs to a test
    // body that has ended by now, so its pointer must not stay.
    void TearDown() override {
        SortingLayers::Set({});
        Game::Data::saver = nullptr;
        DefendersSpawner::destroyCount = 0;
    }

    // Builds the scene, lets the hut send its monsters, sends the hero.
    void Build(Runtime& rt, Saver& saver) {
        // Seeded before anything is built, so that both runs draw the same random numbers from the
        // start.
        Random::InitState(7);
        Game::Data::saver = &saver;
        rt.time().fixedDeltaTime = kStep;
        RegisterBattleTemplates(rt);
        rt.RegisterTemplate("DamageNumber", [](GameObject& root) {
            auto* canvas = root.AddComponent<WorldCanvas>();
            canvas->size = {80, 30};
            canvas->SetSortingLayerName("Effects");
            GameObject* text = GameObject::Create("Label", &root.transform());
            RectTransform::Of(*text).Stretch();
            auto* label = text->AddComponent<TextLabel>();
            label->SetFontSize(24);
            label->SetColor(Color::FromHex("#FFFF00"));
            // A life of 0.8 s is 40 steps, long enough for the frame test to draw the number five
            // steps after finding it.
            Object::Destroy(&root, 0.8f);
        });
        // The hooks are held by the scene, so they are filled inside its builder and not before
        // the load.
        rt.RegisterScene("Level", [this, &rt](Scene&) {
            BattleHooks::Get().showDamage = [&rt](Vector3 at, float damage) {
                if (GameObject* go = rt.Instantiate("DamageNumber", at + Vector3(0.25f, 0.3f, 0)))
                    go->GetComponentInChildren<TextLabel>()->SetText(std::to_string(static_cast<int>(damage)));
            };
            BattleHooks::Get().showReward = [this](Vector2, int coins, const std::string&, bool) { paid += coins; };
            GameObject::Create("Provider")->AddComponent<HutMonstersProvider>()->dataBase = db.get();
            GameObject::Create("UI")->AddComponent<UIHandler>();
            GameObject* cam = GameObject::Create("Main Camera");
            cam->SetTag("MainCamera");
            cam->transform().SetPosition({0, 2, -10});
            // A half-height of 2.5 around y 2 shows y from -0.5 to 4.5, which takes in the hut at
            // 3 and the hero at 1.5.
            cam->AddComponent<Camera>()->orthographicSize = 2.5f;
        });
        rt.LoadSceneNow("Level");
        auto* hut = rt.Instantiate("Huts/Hut1", {0, 3, 0})->GetComponent<DefendersSpawner>();
        // Matches the SlotId in the levels table, which is how the hut gets its goblins.
        hut->spawnerName = "1";
        for (int i = 0; i < 150; ++i) rt.Step(kStep);  // three goblins out and on their slots
        // The fixture builds twice in one test, so the first run's references have to go.
        monsters.clear();
        for (const auto& unit : hut->Units()) monsters.push_back(unit);
        hero = GameObject::Create("hero");
        hero->transform().SetPosition({0, 1.5f, 0});
        UnitSpec spec = UnitTemplates::HeroSpec("Warrior");
        // Health and damage are fixed here, before the unit is built, so the outcome does not hang
        // on the Warrior's own numbers.
        spec.hitpoints = 30;
        spec.damage = 3;
        UnitTemplates::BuildUnit(*hero, spec);
        auto* view = hero->AddComponent<TestUnitView>();
        view->hero = true;
        // All the monsters share this one list of opponents.
        auto team = std::make_shared<FighterList>(FighterList{Ref<GameObject>(hero)});
        for (const auto& unit : monsters)
            if (GameObject* u = unit.Get()) u->GetComponent<MonsterView>()->SetFighters(team);
    }

    Outcome Fight(Runtime& rt, Saver& saver, int& stepsTaken) {
        // Turns empty when the hero is destroyed. The raw pointer does not, so it is followed only
        // while this one holds.
        Ref<GameObject> h(hero);
        int steps = 0;
        // A dying monster already counts as beaten, even while its object still exists.
        auto anyMonster = [this] {
            return std::any_of(monsters.begin(), monsters.end(),
                               [](const Ref<GameObject>& m) { return m && !m->GetComponent<DamageTaker>()->die; });
        };
        // The cap of 3000 steps, or 60 s of game time, ends a fight that nobody wins.
        for (; steps < 3000 && anyMonster() && h; ++steps) rt.Step(kStep);
        stepsTaken = steps;
        // Two more seconds give late rewards time to arrive before the totals are read. They are
        // not part of the step count.
        for (int i = 0; i < 100; ++i) rt.Step(kStep);
        Outcome o;
        o.heroAlive = static_cast<bool>(h);
        o.heroHp = h ? hero->GetComponent<DamageTaker>()->currentHitpoints : 0;
        o.coins = paid;
        o.mana = saver.xp;
        o.steps = steps;
        return o;
    }

    // Declared before the database, so the folder is still there when the database is destroyed.
    Testing::TempDataFolder folder;
    std::unique_ptr<GameDataBase> db;
    std::vector<Ref<GameObject>> monsters;
    GameObject* hero = nullptr;
    int paid = 0;
};

TEST_F(BattleSceneTest, OneHeroBeatsAHutOfThreeTheSameWayEveryTime) {
    Outcome first;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // The fixture lives through both runs, so the coins of the first must not count in the
        // second.
        paid = 0;
        // Declared before the runtime and so destroyed after it.
        Saver saver;
        Runtime rt;
        Build(rt, saver);
        ASSERT_EQ(monsters.size(), 3u);
        int steps = 0;
        const Outcome o = Fight(rt, saver, steps);
        EXPECT_TRUE(o.heroAlive);
        EXPECT_GT(o.heroHp, 0);
        // The hero must lose some health, which proves that the monsters fight back.
        EXPECT_LT(o.heroHp, 30);
        EXPECT_EQ(o.coins, 60);
        EXPECT_EQ(o.mana, 9);
        if (run == 0)
            first = o;
        else
            EXPECT_EQ(o, first);
    }
}

TEST_F(BattleSceneTest, AFrameMidFightShowsFiguresBarsAndADamageNumber) {
    Saver saver;
    Runtime rt;
    Build(rt, saver);
    int shown = 0;
    // Waits up to 200 steps, or 4 s, for the first damage number, so the picture is taken while
    // blows are landing.
    for (int i = 0; i < 200 && shown == 0; ++i) {
        rt.Step(kStep);
        shown = GameObject::Find("DamageNumber(Clone)") ? 1 : 0;
    }
    for (int i = 0; i < 5; ++i) rt.Step(kStep);
    auto surface = CreateRenderer(RendererKind::Offscreen, RenderConfig{});
    ASSERT_NE(surface, nullptr);
    surface->BeginFrame(Color::FromHex("#3A6B35"));
    EXPECT_GT(WorldPass::Draw(*surface), 6);
    surface->EndFrame();
    // The picture is saved only when the variable names a folder; the checks below read the pixels
    // directly.
    if (const char* dir = std::getenv("WICKER_SHOT_DIR")) surface->SavePNG(std::string(dir) + "/battle.png");
    const PixelBuffer px = surface->ReadPixels();
    int heroFill = 0, monsterFill = 0, number = 0;
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x) {
            const auto c = px.At(x, y);
            // Each comparison adds 0 or 1. The background #3A6B35 has a green of 107, below the
            // 180 asked for here, so it is not counted.
            heroFill += c.g > 180 && c.r < 100 && c.b < 120;
            monsterFill += c.r > 200 && c.g < 80 && c.b < 80;
            // The label colour #FFFF00 is 255, 255, 0 and passes all three limits, while its high
            // green keeps it out of the red count above.
            number += c.r > 230 && c.g > 230 && c.b < 60;
        }
    // Minimum counts instead of exact ones leave room for smoothed edges and small shifts in the
    // layout.
    EXPECT_GT(heroFill, 50);
    EXPECT_GT(monsterFill, 50);
    EXPECT_GT(number, 10);
}

}  // namespace
