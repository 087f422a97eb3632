/*
 * Steps small battle scenes at 0.02 s a step and compares positions, money, health and texts with
 * values worked out by hand. The prototype's pieces aren't linked by pointers here: the tests tag
 * the controller, the waypoints, the enemies and the camera, and do so before the step in which
 * the pieces start. Templates registered by name supply whatever is spawned. Strikes and enemies
 * disappear once they are done, so a value needed afterwards is copied first. Held keys belong to
 * the shared input state and are reset before a test ends.
 */
#include "battle/TowerDefence.h"

#include "battle/BattleTestScene.h"
#include "battle/DamageTaker.h"
#include "battle/TowerDefencePrototype.h"
#include "battle/TowerDefenceSamples.h"
#include "platform/core/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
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
        // Both listeners add to one list, so raised keeps the order of the events. Each captures
        // its own pointer to a string literal, which outlives the loop.
        for (const char* e : {"ActionStart", "ActionCancel"})
            EventManager::StartListening(
                e, EventListener([this, e](GameObject*, const std::string&) { raised.emplace_back(e); }));
        rt.RegisterTemplate("Strike", [](GameObject& root) { root.AddComponent<AirStrike>(); });
        rt.RegisterTemplate("Square", [](GameObject& root) {
            // Tagged in the template, so each spawned enemy can be found by tag from the moment it
            // exists.
            root.SetTag("Enemy");
            root.AddComponent<EnemyBehavior>()->speed = 2;
        });
    }
    std::vector<std::string> raised;
};

// One button is used twice: the first strike is called off on a tower, the second is placed on the
// field. The cancelled one must cost no cooldown, or the second couldn't start.
TEST_F(TowerDefenceTest, AStrikeOnATowerIsDiscardedAndOneOnTheFieldHitsTheEnemiesInReach) {
    GameObject* button = GameObject::Create("Spell");
    auto* icon = button->AddComponent<UserActionIcon>();
    icon->userActionPrefab = "Strike";
    icon->cooldown = 2;
    Steps(1);
    // The tap creates the strike and leaves the button highlighted while it waits for a place.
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
    // Read after the units have had a step to start, so the later comparison is with their settled
    // hitpoints.
    const int nearHp = near->GetComponent<DamageTaker>()->currentHitpoints;
    const int farHp = far->GetComponent<DamageTaker>()->currentHitpoints;
    EventManager::TriggerEvent("UserUiClick", button, "");
    auto* strike = icon->activeUserAction->GetComponent<AirStrike>();
    const int damage = strike->damage;  // the strike is gone once it has struck
    // Placed at x = 3, the strike is 0.5 from the near monster and 3 from the far one, so only the
    // first may lose hitpoints.
    strike->Place(nullptr, {3, 0});
    // The list still holds the earlier ActionCancel, so only its last entry is looked at.
    EXPECT_EQ(raised.back(), "ActionStart");
    // The cooldown runs from the placing, not from the moment the strike lands.
    EXPECT_EQ(icon->myState, UserActionIcon::MyState::Cooldown);
    Steps(30);  // 0.6 s: past the strike's delay
    EXPECT_EQ(near->GetComponent<DamageTaker>()->currentHitpoints, nearHp - damage);
    EXPECT_EQ(far->GetComponent<DamageTaker>()->currentHitpoints, farHp);
    // 30 + 80 steps are 2.2 s since the placing, past the cooldown of 2.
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
        // The order of this list is the order of the walk, so x = 2 is the end of the path.
        holder->waypoints.emplace_back(p);
    }
    GameObject* control = GameObject::Create("Controller");
    control->SetTag("GameController");
    auto* game = control->AddComponent<GameController>();
    game->money = 10;
    auto* waves = control->AddComponent<WaveManager>();
    // Both kinds name the same template, so it doesn't matter which of them a wave picks.
    waves->squareEnemy = waves->circleEnemy = "Square";
    waves->enemiesToSpawn = 0;
    waves->spawnInterval = 0.1f;
    // Keeps the interval at 0.1 s for the whole wave, which the step counts below rely on.
    waves->spawnIntervalDecreaseBy = 0;
    waves->initialHealth = 3;
    // The enemies below have 5 health, not 4: the increase has itself gone from 1 to 2 by the
    // first wave, and 3 + 2 = 5.
    waves->enemyHealthIncreaseBy = 1;
    Steps(1);
    // 10 - 10 leaves 0 and is refused with the money untouched; 10 - 9 leaves 1 and goes through.
    // A purchase must leave at least one coin.
    EXPECT_FALSE(game->MoneyWithdrawlOrDeposit(-10));
    EXPECT_EQ(game->money, 10);
    EXPECT_TRUE(game->MoneyWithdrawlOrDeposit(-9));
    EXPECT_EQ(game->money, 1);

    waves->SpawnWave();  // counter 3: six enemies, 0.1 s apart
    // 12 steps are 0.24 s, which holds two full intervals of 0.1 s and so two enemies.
    Steps(12);
    EXPECT_EQ(waves->enemiesSpawned, 2);
    waves->SpawnWave();  // enemies on the field: nothing
    // Now 1.24 s have passed, twice what six enemies need. Had the second call been accepted,
    // there would be more than six or a higher wave number.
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
    // Exactly the enemy's full health, so this also checks that reaching 0 is enough to die.
    first->AddDamage(5);
    Steps(1);
    EXPECT_EQ(game->money, 1 + worth);
}

TEST_F(TowerDefenceTest, TheWavesTimerTakesTheScenesTimeoutsAndFlashesItsHighlight) {
    // Three timeouts mean three waves, the "3" shown below; the first of them, 12, becomes both
    // the timeout and the starting counter.
    GameObject::Create("Waves")->AddComponent<WavesInfo>()->wavesTimeouts = {12, 20, 30};
    GameObject* go = GameObject::Create("Timer");
    // Inactive while its texts and highlight are assigned, so the timer finds them when it wakes.
    go->SetActive(false);
    auto* timer = go->AddComponent<WavesTimer>();
    timer->maxWaveNumberText = GameObject::Create("Max", &go->transform())->AddComponent<TextLabel>();
    timer->currentWaveText = GameObject::Create("Wave", &go->transform())->AddComponent<TextLabel>();
    timer->highlightedFX = GameObject::Create("Fx", &go->transform());
    go->SetActive(true);
    Steps(1);
    EXPECT_FALSE(timer->highlightedFX->activeSelf());
    EXPECT_FLOAT_EQ(timer->currentTimeout, 12);
    // Still the full 12 after the step that started the timer: that step's 0.02 s isn't taken off.
    EXPECT_FLOAT_EQ(timer->counter, 12);
    EXPECT_EQ(timer->maxWaveNumberText->text(), "3");
    EXPECT_EQ(timer->currentWaveText->text(), "0");
    timer->Highlight();
    EXPECT_TRUE(timer->highlightedFX->activeSelf());
    // 0.24 s later the highlight has gone out without another call.
    Steps(12);
    EXPECT_FALSE(timer->highlightedFX->activeSelf());
}

// A prototype tower at the origin with a trigger of radius 2 and a bolt
// template (a pushed trigger body, 2 damage, no pierce), an enemy walking by
// the controller's path.
TEST_F(TowerDefenceTest, APrototypeTowerShootsTheFirstEnemyInReachAndItsBoltsDamageIt) {
    rt.RegisterTemplate("Bolt", [](GameObject& root) {
        // Without gravity the bolt flies straight at the enemy instead of dropping below it.
        root.AddComponent<Rigidbody2D>()->gravityScale = 0;
        root.AddComponent<CircleCollider2D>()->isTrigger = true;
        root.AddComponent<ProjectileBehavior>()->damage = 2;
    });
    GameObject* control = GameObject::Create("Controller");
    control->SetTag("GameController");
    auto* game = control->AddComponent<GameController>();
    game->money = 5;
    GameObject* towerObject = GameObject::Create("Tower");
    auto* reach = towerObject->AddComponent<CircleCollider2D>();
    reach->radius = 2;
    reach->isTrigger = true;
    auto* tower = towerObject->AddComponent<TowerBehavior>();
    tower->projectilePrefab = "Bolt";
    tower->fireSpawnRate = 0.5f;
    tower->leadingProjectileOffset = 0;
    // A push of 300 for one step of 0.02 s on a mass of 1 gives 300 x 0.02 = 6.
    tower->projectileSpeed = 300;  // 6 units a second after the first step
    GameObject* far = GameObject::Create("Far");
    far->SetTag("Enemy");
    far->transform().SetPosition({0, 3, 0});
    far->AddComponent<CircleCollider2D>()->radius = 0.3f;
    auto* farEnemy = far->AddComponent<EnemyBehavior>();
    farEnemy->health = 3;
    farEnemy->worth = 4;
    // The enemy at 3 with radius 0.3 begins at 2.7, beyond the reach of 2, and is left there for
    // 0.8 s.
    Steps(40);
    EXPECT_FALSE(tower->firstEnemy);  // out of reach: no shot
    EXPECT_EQ(GameObject::Find("Bolt(Clone)"), nullptr);

    far->transform().SetPosition({1.5f, 0, 0});
    Steps(2);
    EXPECT_EQ(tower->firstEnemy.Get(), far);
    Steps(15);  // fired: turned to the enemy, the bolt hits and goes
    // The enemy lies straight along the x axis from the tower, which is an angle of 0.
    EXPECT_NEAR(towerObject->transform().rotation(), 0, 1e-3f);
    // 3 - 2 = 1, so one bolt wounds and the next one kills.
    EXPECT_FLOAT_EQ(farEnemy->health, 1);
    const int worth = farEnemy->worth;
    Steps(40);  // the second bolt kills it; it pays its worth
    EXPECT_EQ(GameObject::Find("Far"), nullptr);
    EXPECT_EQ(game->money, 5 + worth);
    // The reference reads as empty once its enemy is destroyed, so the tower is free for another
    // target.
    EXPECT_FALSE(tower->firstEnemy);
    Steps(60);  // bolts in flight are gone after a second
    EXPECT_EQ(GameObject::Find("Bolt(Clone)"), nullptr);
}

TEST_F(TowerDefenceTest, ADroppedTowerIconBuysTheTowerWhereItIsDroppedOnlyWhenMoneyIsLeft) {
    rt.RegisterTemplate("Turret", [](GameObject& root) { root.AddComponent<TowerBehavior>()->cost = 30; });
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    GameObject* control = GameObject::Create("Controller");
    control->SetTag("GameController");
    auto* game = control->AddComponent<GameController>();
    game->money = 50;
    GameObject* icon = GameObject::Create("Icon");
    // A start away from the origin, so that coming back to -4 can't be mistaken for a reset to 0.
    icon->transform().SetLocalPosition({-4, -4, 0});
    auto* drag = icon->AddComponent<DragHandler>();
    drag->towerPrefab = "Turret";
    Steps(1);

    // Worked back from the world point through the same camera, so the drop lands on (2, 1)
    // whatever the window's size.
    const PointF window = camera->WorldToWindow({2, 1});
    PointerEventData e;
    e.position = {window.x, window.y};
    drag->OnBeginDrag(e);
    EXPECT_EQ(DragHandler::itemBeingDragged.Get(), icon);
    drag->OnDrag(e);
    EXPECT_NEAR(icon->transform().position().x, 2, 1e-3f);
    // Ending the drag does three things: it builds at the drop point, takes the cost (50 - 30 =
    // 20) and puts the icon back.
    drag->OnEndDrag(e);
    EXPECT_FALSE(DragHandler::itemBeingDragged);
    EXPECT_FLOAT_EQ(icon->transform().localPosition().x, -4);  // back where it started
    EXPECT_EQ(game->money, 20);
    GameObject* built = GameObject::Find("Turret(Clone)");
    ASSERT_NE(built, nullptr);
    EXPECT_NEAR(built->transform().position().x, 2, 1e-3f);
    EXPECT_NEAR(built->transform().position().y, 1, 1e-3f);

    drag->OnBeginDrag(e);
    drag->OnEndDrag(e);  // 20 - 30 would leave nothing: refused
    EXPECT_EQ(game->money, 20);
    // Finding by name would give one turret even if there were two, so all objects are counted.
    int turrets = 0;
    rt.ForEachObject([&](GameObject& go) { turrets += go.Name() == "Turret(Clone)" ? 1 : 0; });
    EXPECT_EQ(turrets, 1);
}

TEST_F(TowerDefenceTest, TheGridMapMakesACellOfItsKindForEveryTileAndSkipsUnknownKinds) {
    rt.RegisterTemplate("Grass", [](GameObject& root) { root.AddComponent<NodeBase>(); });
    rt.RegisterTemplate("Rock", [](GameObject& root) { root.AddComponent<NodeBase>(); });
    auto data = std::make_shared<MapData>();
    EXPECT_EQ(data->map.mapWidth, 8);
    // The default kind takes index 0, so the two pushed below become 1 for Grass and 2 for Rock.
    ASSERT_EQ(data->map.tiles.size(), 1u);  // "Default", no template
    data->map.tiles.push_back({"Grass", "Grass"});
    data->map.tiles.push_back({"Rock", "Rock"});
    // The outer index is x and the inner one y: row 0 gives Grass at 0,0 and Rock at 0,1, row 1
    // gives Grass at 1,0. The 0 has no template, and 7 and -1 lie outside the list of kinds, so
    // those three make no cell.
    data->map.rows = {{{1}, {2}, {0}}, {{1}, {7}, {-1}}};
    GameObject* container = GameObject::Create("Map");
    auto* map = GameObject::Create("Manager")->AddComponent<MapManager>();
    map->mapData = data;
    map->mapContainer = container;
    map->Init();
    // Gathered in child order, so the comparison below checks the order of creation as well as
    // names and coordinates.
    std::vector<std::string> cells;
    for (const auto& child : container->transform().Children()) {
        const auto* node = child->GetComponent<NodeBase>();
        ASSERT_NE(node, nullptr);
        cells.push_back(child->Name() + " " + std::to_string(node->xCoordinate) + "," +
                        std::to_string(node->yCoordinate));
        EXPECT_FLOAT_EQ(child->transform().localPosition().x, static_cast<float>(node->xCoordinate));
        EXPECT_FLOAT_EQ(child->transform().localPosition().y, static_cast<float>(node->yCoordinate));
    }
    EXPECT_EQ(cells, (std::vector<std::string>{"Grass(Clone) 0,0", "Rock(Clone) 0,1", "Grass(Clone) 1,0"}));
}

TEST_F(TowerDefenceTest, TheMovementSamplesFollowTheArrowKeys) {
    GameObject* walker = GameObject::Create("Walker");
    walker->AddComponent<PlayerMovement>()->speed = 2;
    GameObject* jumper = GameObject::Create("Jumper");
    auto* body = jumper->AddComponent<Rigidbody2D>();
    jumper->AddComponent<PlayerController>()->speed = 10;
    GameObject* head = GameObject::Create("Head", &jumper->transform());
    jumper->transform().SetRotation(30);
    // Neither key is released, so both are held through all 50 steps.
    Input::FeedKeyDown("Right");
    Input::FeedKeyDown("Up");
    Steps(50);  // 1 s
    // Each axis gets the full speed: holding two keys moves the walker 2 in x and 2 in y, and the
    // diagonal isn't shortened.
    EXPECT_NEAR(walker->transform().position().x, 2, 0.05f);
    EXPECT_NEAR(walker->transform().position().y, 2, 0.05f);
    EXPECT_NEAR(body->velocity.x, 10, 0.3f);           // 10 units of force a second on a mass of 1
    EXPECT_FLOAT_EQ(head->transform().rotation(), 0);  // kept upright against the body's turn
    Input::FeedKeyDown("Space");
    Steps(1);
    Input::FeedKeyUp("Space");
    // The jump replaces the vertical speed rather than adding to it: one step later it is 10 less
    // one step of gravity, about 9.80, whatever was gathered in the second before.
    EXPECT_NEAR(body->velocity.y, 10 - 9.81f * 0.02f, 0.01f);
    // Right and Up are still down here and would carry over into the next test.
    Input::Reset();
}

#if WICKER_DEV_TOOLS
TEST_F(TowerDefenceTest, DeveloperKeysShowABoosterEffectAndLoadTheNextScene) {
    int effects = 0;
    rt.RegisterTemplate("Fx", [&effects](GameObject&) { ++effects; });
    GameObject* keys = GameObject::Create("Keys");
    keys->AddComponent<TestBoosterEffect>()->_prefabVFX = "Fx";
    keys->AddComponent<NextScene>();
    Steps(1);
    // Four keys but three effects: Q is there to show that another key does nothing. Each key goes
    // down and up before the step, so a press shorter than a step must still be noticed.
    for (const char* key : {"I", "O", "P", "Q"}) {
        Input::FeedKeyDown(key);
        Input::FeedKeyUp(key);
        Steps(1);
    }
    EXPECT_EQ(effects, 3);
    // The effect keys must not change the scene; only M below does.
    EXPECT_EQ(rt.ActiveScene().name(), "S");
    Input::FeedKeyDown("M");
    Steps(1);
    Input::Reset();
    EXPECT_EQ(rt.ActiveScene().name(), "T");  // registered after "S"
}
#endif

}  // namespace
