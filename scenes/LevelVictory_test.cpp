#include "battle/DamageTaker.h"
#include "battle/DefendersSpawner.h"
#include "battle/HWLevelsMap.h"
#include "battle/MonsterView.h"
#include "battle/VictoryController.h"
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
#include "tests/support/TempDataFolder.h"
#include "tests/support/UiScreenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 30;

// A new game's first level built from the game's own tables, won by striking
// down what its boss slot sends.
class LevelVictoryTest : public ::testing::Test {
protected:
    LevelVictoryTest() {
        Engine::Log::SetEcho(false);
        Engine::Screen::SetSize(540, 960);
        Engine::UISystem::SetScreenSize(540, 960);
        Engine::UISystem::SetPointerYUp(false);
        RegisterLevelScenes(rt);
        rt.LoadSceneNow("Lvl1");
    }
    ~LevelVictoryTest() override {
        rt.Shutdown();
        Engine::DeviceServices::ResetAll();
    }
    void Seconds(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) rt.Step(kFrame);
    }
    // Kills what the boss slot has out every half second, at most `seconds`
    // long, until the level is won.
    bool PlayToVictory(float seconds) {
        for (float t = 0; t < seconds; t += 0.5f) {
            VictoryController* victory = VictoryController::instance.Get();
            if (victory && victory->Ended()) return true;
            for (DefendersSpawner* hut : rt.FindObjectsOfType<DefendersSpawner>()) {
                if (hut->spawnerName != "boss") continue;
                for (const auto& unit : std::vector<Engine::Ref<Engine::GameObject>>(hut->Units()))
                    if (auto* taker = unit ? unit->GetComponent<DamageTaker>() : nullptr; taker && !taker->die)
                        taker->TakeDamage(taker->currentHitpoints + 1);
            }
            Seconds(0.5f);
        }
        return false;
    }
    void Tap(const Engine::GameObject& target) {
        Engine::UISystem::LayoutAll();
        const Engine::RectF r = target.GetComponent<Engine::RectTransform>()->WindowRect();
        const Engine::Vector2 c{r.x + r.w / 2, r.y + r.h / 2};
        Engine::Input::FeedPointerDown(c);
        rt.Step(kFrame);
        Engine::Input::FeedPointerUp(c);
        rt.Step(kFrame);
    }

    Testing::TempDataFolder data;
    Engine::Runtime rt;
};

TEST_F(LevelVictoryTest, EmptyingTheBossSlotOpensTheRewardAndNextWalksTheMapToLevelTwo) {
    ASSERT_TRUE(PlayToVictory(600));
    VictoryController* victory = VictoryController::instance.Get();
    const std::vector<std::string> inventory = Game::Data::saver->inventory;
    Seconds(3.6f);
    ASSERT_TRUE(victory->window->activeInHierarchy());
    Engine::UISystem::LayoutAll();
    Engine::SaveUiScreenshot("WICKER_SCREENSHOTS", "victory_level1.png");

    Engine::GameObject* next = nullptr;
    for (Engine::Button* b : victory->window->GetComponentsInChildren<Engine::Button>())
        if (b->gameObject().Name() == "Next") next = &b->gameObject();
    ASSERT_NE(next, nullptr);
    Tap(*next);
    EXPECT_FALSE(victory->window->activeInHierarchy());
    rt.Step(kFrame);
    EXPECT_NE(rt.FindObjectOfType<HWLevelsMap>(), nullptr);
    for (int frame = 0; frame < 30 * 40 && rt.ActiveScene().name() != "Lvl2"; ++frame) rt.Step(kFrame);
    ASSERT_EQ(rt.ActiveScene().name(), "Lvl2");

    // The new scene read the save back from storage.
    ASSERT_NE(Game::Data::saver, nullptr);
    EXPECT_EQ(Game::Data::saver->level, 1);
    Saver stored;
    Engine::JsonRecord::FromJsonOverwrite(Engine::PlayerPrefs::GetString(Game::Data::kSaveKey), stored);
    EXPECT_EQ(stored.level, 1);
    for (const SpawnerData& hut : stored.monsterSpawners) EXPECT_EQ(hut.count, 0) << hut.name;
    EXPECT_EQ(stored.inventory, inventory);  // the first level's boss slot pays no item
}

}  // namespace
