#include "battle/TowerDefence.h"

#include "battle/BattleTestScene.h"
#include "battle/DamageTaker.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/TextLabel.h"
#include "shell/EventManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// The older design's pieces in a scene of their own: a spell button with its
// air-strike template, and the prototype's controller, path and enemies.
class TowerDefenceTest : public BattleTestScene {
protected:
    void SetUp() override {
        BattleTestScene::SetUp();
        GameObject::Create("Events")->AddComponent<EventManager>();
        for (const char* e : {"ActionStart", "ActionCancel"})
            EventManager::StartListening(
                e, EventListener([this, e](GameObject*, const std::string&) { raised.emplace_back(e); }));
        rt.RegisterTemplate("Strike", [](GameObject& root) { root.AddComponent<AirStrike>(); });
        rt.RegisterTemplate("Square", [](GameObject& root) {
            root.SetTag("Enemy");
            root.AddComponent<EnemyBehavior>()->speed = 2;
        });
    }
    std::vector<std::string> raised;
};

TEST_F(TowerDefenceTest, AStrikeOnATowerIsDiscardedAndOneOnTheFieldHitsTheEnemiesInReach) {
    GameObject* button = GameObject::Create("Spell");
    auto* icon = button->AddComponent<UserActionIcon>();
    icon->userActionPrefab = "Strike";
    icon->cooldown = 2;
    Steps(1);
    EventManager::TriggerEvent("UserUiClick", button, "");
    ASSERT_EQ(icon->myState, UserActionIcon::MyState::Highligted);
    GameObject* tower = GameObject::Create("Tower");
    tower->SetTag("Tower");
    EventManager::TriggerEvent("UserClick", tower, "");
    Steps(1);
    EXPECT_EQ(raised, std::vector<std::string>{"ActionCancel"});
    EXPECT_EQ(icon->myState, UserActionIcon::MyState::Active);

    GameObject* near = Unit(UnitTemplates::PlainMonsterSpec(), {3.5f, 0}, "near");
    GameObject* far = Unit(UnitTemplates::PlainMonsterSpec(), {6, 0}, "far");
    for (GameObject* m : {near, far}) m->SetTag("Enemy");
    Steps(1);
    const int nearHp = near->GetComponent<DamageTaker>()->currentHitpoints;
    const int farHp = far->GetComponent<DamageTaker>()->currentHitpoints;
    EventManager::TriggerEvent("UserUiClick", button, "");
    auto* strike = icon->activeUserAction->GetComponent<AirStrike>();
    const int damage = strike->damage;  // the strike is gone once it has struck
    strike->Place(nullptr, {3, 0});
    EXPECT_EQ(raised.back(), "ActionStart");
    EXPECT_EQ(icon->myState, UserActionIcon::MyState::Cooldown);
    Steps(30);  // 0.6 s: past the strike's delay
    EXPECT_EQ(near->GetComponent<DamageTaker>()->currentHitpoints, nearHp - damage);
    EXPECT_EQ(far->GetComponent<DamageTaker>()->currentHitpoints, farHp);
    Steps(80);
    EXPECT_EQ(icon->myState, UserActionIcon::MyState::Active);
}

TEST_F(TowerDefenceTest, ThePrototypeRefusesToSpendItsLastCoinAndWavesWaitForAnEmptyField) {
    GameObject* path = GameObject::Create("Path");
    path->SetTag("Waypoints");
    auto* holder = path->AddComponent<WaypointHolder>();
    for (float x : {0.f, 1.f, 2.f}) {
        GameObject* p = GameObject::Create("Point", &path->transform());
        p->transform().SetPosition({x, 5, 0});
        holder->waypoints.emplace_back(p);
    }
    GameObject* control = GameObject::Create("Controller");
    control->SetTag("GameController");
    auto* game = control->AddComponent<GameController>();
    game->money = 10;
    auto* waves = control->AddComponent<WaveManager>();
    waves->squareEnemy = waves->circleEnemy = "Square";
    waves->enemiesToSpawn = 0;
    waves->spawnInterval = 0.1f;
    waves->spawnIntervalDecreaseBy = 0;
    waves->initialHealth = 3;
    waves->enemyHealthIncreaseBy = 1;
    Steps(1);
    EXPECT_FALSE(game->MoneyWithdrawlOrDeposit(-10));
    EXPECT_EQ(game->money, 10);
    EXPECT_TRUE(game->MoneyWithdrawlOrDeposit(-9));
    EXPECT_EQ(game->money, 1);

    waves->SpawnWave();  // counter 3: six enemies, 0.1 s apart
    Steps(12);
    EXPECT_EQ(waves->enemiesSpawned, 2);
    waves->SpawnWave();  // enemies on the field: nothing
    Steps(50);
    EXPECT_EQ(waves->enemiesSpawned, 6);
    EXPECT_EQ(waves->waveNumber, 2);
    std::vector<GameObject*> enemies = GameObject::FindGameObjectsWithTag("Enemy");
    ASSERT_FALSE(enemies.empty());
    auto* first = enemies.front()->GetComponent<EnemyBehavior>();
    EXPECT_FLOAT_EQ(first->health, 5);  // 3 + the raised increase
    Steps(100);                         // 2 s at 2 units a second: at the last waypoint
    EXPECT_NEAR(first->transform().position().x, 2, 0.11f);
    const int worth = first->worth;  // the enemy is gone once it has died
    first->AddDamage(5);
    Steps(1);
    EXPECT_EQ(game->money, 1 + worth);
}

TEST_F(TowerDefenceTest, TheWavesTimerTakesTheScenesTimeoutsAndFlashesItsHighlight) {
    GameObject::Create("Waves")->AddComponent<WavesInfo>()->wavesTimeouts = {12, 20, 30};
    GameObject* go = GameObject::Create("Timer");
    go->SetActive(false);
    auto* timer = go->AddComponent<WavesTimer>();
    timer->maxWaveNumberText = GameObject::Create("Max", &go->transform())->AddComponent<TextLabel>();
    timer->currentWaveText = GameObject::Create("Wave", &go->transform())->AddComponent<TextLabel>();
    timer->highlightedFX = GameObject::Create("Fx", &go->transform());
    go->SetActive(true);
    Steps(1);
    EXPECT_FALSE(timer->highlightedFX->activeSelf());
    EXPECT_FLOAT_EQ(timer->currentTimeout, 12);
    EXPECT_FLOAT_EQ(timer->counter, 12);
    EXPECT_EQ(timer->maxWaveNumberText->text(), "3");
    EXPECT_EQ(timer->currentWaveText->text(), "0");
    timer->Highlight();
    EXPECT_TRUE(timer->highlightedFX->activeSelf());
    Steps(12);
    EXPECT_FALSE(timer->highlightedFX->activeSelf());
}

}  // namespace
