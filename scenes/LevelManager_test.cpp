#include "scenes/LevelManager.h"

#include "castle/IResourceController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "shell/EventManager.h"
#include "shell/GameData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::GameObject;

// The value starts at -1, so a wallet that was never set cannot be mistaken for one set to a saved
// amount.
struct Wallet : IResourceController {
    int value = -1;
    int Value() const override { return value; }
    void Add(int amount) override { value += amount; }
    bool Has(int amount) const override { return value >= amount; }
    void Set(int amount) override { value = amount; }
    bool Spend(int) override { return false; }
};

struct VictoryCounter : Engine::Component {
    int raised = 0;
    void On(GameObject*, const std::string&) { ++raised; }
};

TEST(LevelManagerTest, TheLevelStartsWithTheSavedWalletsAndTheLastFactoryDoneRaisesVictoryOnce) {
    Engine::Log::SetEcho(false);
    Saver saver;
    saver.soft = 120;
    saver.hard = 7;
    saver.picks = 3;
    // The global points at a local object here, so it is cleared again at the end of the test.
    Game::Data::saver = &saver;
    Engine::Runtime rt;
    rt.RegisterScene("Level", [](Engine::Scene&) {});
    rt.LoadSceneNow("Level");
    GameObject::Create("Events")->AddComponent<EventManager>();
    auto* victory = GameObject::Create("Victory")->AddComponent<VictoryCounter>();
    EventManager::StartListening("Victory", EventListener(victory, &VictoryCounter::On));
    Wallet coins, gems, picks;
    auto* manager = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    // The wallets are assigned before the first step, because Start copies the saved amounts into
    // them.
    manager->_coinsController = &coins;
    manager->_gemsController = &gems;
    manager->_pickController = &picks;

    // Capturing begins before the step so that the error about the scene's lack of spawn points is
    // caught.
    Engine::LogCapture log;
    rt.Step(0.02f);
    EXPECT_EQ(coins.value, 120);
    EXPECT_EQ(gems.value, 7);
    EXPECT_EQ(picks.value, 3);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "Have no spawners"));

    // Start counted zero spawners in the empty scene, so two are set here. "Captured" must leave
    // that count alone.
    manager->spawnNumbers = 2;
    EventManager::TriggerEvent("Captured", nullptr, "");
    EventManager::TriggerEvent("AllEnemiesAreDead", nullptr, "");
    EXPECT_EQ(victory->raised, 0);
    EventManager::TriggerEvent("AllEnemiesAreDead", nullptr, "");
    EXPECT_EQ(victory->raised, 1);
    // Deactivating the object removes its listeners, so the next report leaves the count at 0 and
    // not at -1.
    manager->gameObject().SetActive(false);
    EventManager::TriggerEvent("AllEnemiesAreDead", nullptr, "");
    EXPECT_EQ(manager->spawnNumbers, 0);
    EXPECT_EQ(victory->raised, 1);
    Game::Data::saver = nullptr;
}

}  // namespace
