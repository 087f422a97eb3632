/*
 * Plays two levels to victory without a player, stepping the runtime in fixed frames and dealing
 * lethal damage to whatever the boss slot has out. A test first calls Load, which stores a save
 * and opens the scene that matches it, then KillUntil with Won as the stop condition, and looks at
 * the reward window a few seconds after the win. The first test goes on through the map into the
 * next level and checks what was stored; the second checks the camera's boss, the fighters and the
 * heads row before the kill.
 */
#include "battle/CameraScaler.h"
#include "battle/DamageTaker.h"
#include "battle/DefendersSpawner.h"
#include "battle/MonsterView.h"
#include "battle/VictoryController.h"
#include "battle/worldmap/HWLevelsMap.h"
#include "heroes/BossHeads.h"
#include "heroes/HeroView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/device/DeviceServices.h"
#include "platform/render/Screen.h"
#include "platform/serial/JsonRecord.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UISystem.h"
#include "scenes/LevelScenes.h"
#include "shell/GameData.h"
#include "shell/Saver.h"
#include "shell/SaverAsset.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/UiScreenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 30;

// A new game's first level built from the game's own tables, won by striking
// down what its boss slot sends.
class LevelVictoryTest : public ::testing::Test {
protected:
    // Screen and UI get the same 540 by 960 size, so the rectangles that Tap reads and the pointer
    // positions it feeds share one coordinate space. The scenes must be registered before Load
    // asks for one by name.
    LevelVictoryTest() {
        Engine::Log::SetEcho(false);
        Engine::Screen::SetSize(540, 960);
        Engine::UISystem::SetScreenSize(540, 960);
        Engine::UISystem::SetPointerYUp(false);
        RegisterLevelScenes(rt);
    }
    // A new game's save moved to that level, then its scene.
    void Load(int number) {
        Saver start = SaverAsset::Authored();
        // The saved level counts from zero while scene names count from one: Load(5) stores 4 and
        // opens "Lvl5".
        start.level = number - 1;
        // The save has to be in storage before the scene loads, because the scene takes its state
        // from there.
        Engine::PlayerPrefs::SetString(Game::Data::kSaveKey, Engine::JsonRecord::ToJson(start));
        rt.LoadSceneNow("Lvl" + std::to_string(number));
    }
    // The runtime shuts down while the device services still exist; only then are they reset for
    // the next test.
    ~LevelVictoryTest() override {
        rt.Shutdown();
        Engine::DeviceServices::ResetAll();
    }
    void Seconds(float seconds) {
        // Time advances in whole frames, so a span is rounded up: 3.6 seconds takes about 108
        // steps.
        for (float t = 0; t < seconds; t += kFrame) rt.Step(kFrame);
    }
    // Every half second, at most `seconds` long, strikes down what the huts
    // (or only the boss slot) have out, until `done` holds.
    bool KillUntil(float seconds, bool bossOnly, const std::function<bool()>& done) {
        // The condition is asked before each strike, so a level that is already won returns at
        // once. A limit of 60 seconds gives at most 120 rounds.
        for (float t = 0; t < seconds; t += 0.5f) {
            if (done()) return true;
            for (DefendersSpawner* hut : rt.FindObjectsOfType<DefendersSpawner>()) {
                // The comparison works both ways: with bossOnly set, huts not named "boss" are
                // skipped; without it, the boss slot is.
                if ((hut->spawnerName == "boss") != bossOnly) continue;
                // The loop walks a copy, so a unit that leaves the hut's list when struck can't
                // upset the iteration. Damage of one more than the current hitpoints is meant to
                // kill in one blow: 40 left means 41 dealt.
                for (const auto& unit : std::vector<Engine::Ref<Engine::GameObject>>(hut->Units()))
                    if (auto* taker = unit ? unit->GetComponent<DamageTaker>() : nullptr; taker && !taker->die)
                        taker->TakeDamage(taker->currentHitpoints + 1);
            }
            Seconds(0.5f);
        }
        return false;
    }
    // Static, so it can be passed to KillUntil as a plain function. A scene without a controller
    // counts as not won.
    static bool Won() {
        VictoryController* victory = VictoryController::instance.Get();
        return victory && victory->Ended();
    }
    // Call it only once the victory controller and its window exist, as neither is checked here.
    // The result is null when no button carries the name.
    Engine::GameObject* NextButton() const {
        VictoryController* victory = VictoryController::instance.Get();
        for (Engine::Button* b : victory->window->GetComponentsInChildren<Engine::Button>())
            if (b->gameObject().Name() == "Next") return &b->gameObject();
        return nullptr;
    }
    // Layout runs first so the rectangle is current. The press lands on its centre (x 200 and
    // width 140 give 270), and press and release each get a frame of their own, so the UI sees
    // them one after the other.
    void Tap(const Engine::GameObject& target) {
        Engine::UISystem::LayoutAll();
        const Engine::RectF r = target.GetComponent<Engine::RectTransform>()->WindowRect();
        const Engine::Vector2 c{r.x + r.w / 2, r.y + r.h / 2};
        Engine::Input::FeedPointerDown(c);
        rt.Step(kFrame);
        Engine::Input::FeedPointerUp(c);
        rt.Step(kFrame);
    }

    // Declared before the runtime, so the data folder is destroyed after it and outlives anything
    // the runtime still does with files.
    Testing::TempDataFolder data;
    Engine::Runtime rt;
};

TEST_F(LevelVictoryTest, EmptyingTheBossSlotOpensTheRewardAndNextWalksTheMapToLevelTwo) {
    Load(1);
    ASSERT_TRUE(KillUntil(600, true, Won));
    VictoryController* victory = VictoryController::instance.Get();
    // Copied by value, because the save object may be a different one after the scene change.
    const std::vector<std::string> inventory = Game::Data::saver->inventory;
    Seconds(3.6f);
    ASSERT_TRUE(victory->window->activeInHierarchy());
    Engine::UISystem::LayoutAll();
    Engine::SaveUiScreenshot("WICKER_SCREENSHOTS", "victory_level1.png");

    Engine::GameObject* next = NextButton();
    ASSERT_NE(next, nullptr);
    Tap(*next);
    EXPECT_FALSE(victory->window->activeInHierarchy());
    rt.Step(kFrame);
    EXPECT_NE(rt.FindObjectOfType<HWLevelsMap>(), nullptr);
    // Waits at most 1200 frames, 40 seconds of game time, and stops as soon as the second level is
    // active.
    for (int frame = 0; frame < 30 * 40 && rt.ActiveScene().name() != "Lvl2"; ++frame) rt.Step(kFrame);
    ASSERT_EQ(rt.ActiveScene().name(), "Lvl2");

    // The new scene read the save back from storage.
    ASSERT_NE(Game::Data::saver, nullptr);
    // Level 1 in the save means "Lvl2", by the same count from zero as in Load.
    EXPECT_EQ(Game::Data::saver->level, 1);
    Saver stored;
    Engine::JsonRecord::FromJsonOverwrite(Engine::PlayerPrefs::GetString(Game::Data::kSaveKey), stored);
    EXPECT_EQ(stored.level, 1);
    for (const SpawnerData& hut : stored.monsterSpawners) EXPECT_EQ(hut.count, 0) << hut.name;
    EXPECT_EQ(stored.inventory, inventory);  // the first level's boss slot pays no item
}

}  // namespace

namespace {

TEST_F(LevelVictoryTest, OnABossLevelTheHeroesFightTheBossWithTheirHeadsAndItsItemIsTheReward) {
    Load(5);
    // Looks the hut up afresh on each call. The cast gives both returns the same type, which the
    // lambda's deduced return type requires.
    auto bossHut = [] {
        for (DefendersSpawner* hut : Engine::Runtime::Current().FindObjectsOfType<DefendersSpawner>())
            if (hut->spawnerName == "boss") return hut;
        return static_cast<DefendersSpawner*>(nullptr);
    };
    // No hut stands before the boss: its road is open from the start and the
    // fight begins as soon as it is out.
    CameraScaler* scaler = CameraScaler::instance.Get();
    ASSERT_NE(scaler, nullptr);
    ASSERT_NE(bossHut(), nullptr);
    EXPECT_TRUE(bossHut()->CanShow());
    Seconds(2);
    ASSERT_TRUE(bossHut()->LastUnit());
    ASSERT_TRUE(scaler->_mv);
    EXPECT_EQ(scaler->_mv.Get(), bossHut()->LastUnit()->GetComponent<MonsterView>());
    // Collection stops at six heroes, so with eight present the boss is still expected to have six
    // fighters.
    std::vector<Engine::GameObject*> heroes;
    for (HeroView* hero : rt.FindObjectsOfType<HeroView>())
        if (hero->IsHero() && heroes.size() < 6) heroes.push_back(&hero->gameObject());
    ASSERT_FALSE(heroes.empty());
    // A reference to the boss's own list, valid only while that monster lives, so it is read
    // before KillUntil.
    const FighterList& fighters = *scaler->_mv->Fighters();
    ASSERT_EQ(fighters.size(), heroes.size());
    BossHeads* row = BossHeads::instance.Get();
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->gameObject().activeInHierarchy());
    for (Engine::GameObject* hero : heroes) EXPECT_NE(row->HeadOf(*hero), nullptr) << hero->Name();
    Engine::UISystem::LayoutAll();
    Engine::SaveUiScreenshot("WICKER_SCREENSHOTS", "boss_heads.png");

    ASSERT_TRUE(KillUntil(60, true, Won));
    Seconds(3.6f);
    VictoryController* victory = VictoryController::instance.Get();
    ASSERT_TRUE(victory->window->activeInHierarchy());
    // Exactly one reward item is shown here, unlike on the first level, whose win leaves the
    // inventory as it was.
    ASSERT_EQ(victory->itemsParent->transform().childCount(), 1);
    Engine::UISystem::LayoutAll();
    Engine::SaveUiScreenshot("WICKER_SCREENSHOTS", "victory_boss.png");
}

}  // namespace
