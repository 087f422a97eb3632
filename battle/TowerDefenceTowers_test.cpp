/*
 * Plays taps against one tower and checks what they open, build, sell or cast. SetUp makes the
 * tower, its range and its actions panel; each test then adds buttons, enemies or a path and steps
 * the scene. Buttons made through Action stay inactive until the test has filled their fields,
 * because they read those on waking. Most input goes in as events on the bus, while some skills
 * are cast by calling Clicked directly. Results are read from object state, from the bolts and
 * sold counters and from the captured log.
 */
#include "battle/TowerDefenceTowers.h"

#include "battle/AiStatePatrol.h"
#include "battle/AttackRanged.h"
#include "battle/BattleTestScene.h"
#include "battle/BuildingPlace.h"
#include "battle/DefendPoint.h"
#include "battle/Pathway.h"
#include "battle/Price.h"
#include "battle/TowerDefence.h"
#include "battle/UiManager.h"
#include "battle/Waypoint.h"
#include "platform/core/Log.h"
#include "shell/EventManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// The level's allowed lists, as the level manager carries them.
class TestLevel : public Component, public TowerDefenceLevel {};

// A tower at (0, 0) with its range (a circle of 2) and a panel of action buttons,
// an event bus, and templates for a bolt (counted), a tower with a price,
// an empty place and the skill effects.
class TowerTest : public BattleTestScene {
protected:
    // The event bus comes before the first listener, and the templates come before any object that
    // names them. The tower is made last and gets one step, so every test begins with its actions
    // closed.
    void SetUp() override {
        BattleTestScene::SetUp();
        GameObject::Create("Events")->AddComponent<EventManager>();
        EventManager::StartListening("TowerSell", EventListener([this](GameObject*, const std::string&) { ++sold; }));
        // The template adds nothing to the object and only counts how often it is instantiated, so
        // bolts equals the number of shots made.
        rt.RegisterTemplate("Bolt", [this](GameObject&) { ++bolts; });
        rt.RegisterTemplate("Tower2", [](GameObject& root) { root.AddComponent<Price>()->price = 70; });
        // It has no components, which lets the selling test tell the replacement from the tower it
        // replaces.
        rt.RegisterTemplate("EmptyPlace", [](GameObject&) {});
        // Flurry and Special use the same bolt template, so their shots add up in one counter.
        rt.RegisterTemplate("Flurry",
                            [](GameObject& root) { root.AddComponent<FlurryStrikeEffect>()->bulletPrefab = "Bolt"; });
        rt.RegisterTemplate("Special",
                            [](GameObject& root) { root.AddComponent<SpecialStrikeEffect>()->bulletPrefab = "Bolt"; });
        rt.RegisterTemplate("Heal", [](GameObject& root) { root.AddComponent<HealEffect>(); });
        rt.RegisterTemplate("Teleport",
                            [](GameObject& root) { root.AddComponent<TeleportEffect>()->teleportOffset = 1; });
        level = GameObject::Create("Level")->AddComponent<TestLevel>();
        // Tower2 is the only tower on the list. Tower3, used by the build test, is neither listed
        // nor registered as a template.
        level->allowedTowers = {"Tower2"};

        // The tower gets a parent of its own so that the selling test can check that the empty
        // place lands under the same one.
        places = GameObject::Create("Places");
        towerObject = GameObject::Create("Tower1", &places->transform());
        tower = towerObject->AddComponent<Tower>();
        GameObject* range = GameObject::Create("Range", &towerObject->transform());
        range->AddComponent<CircleCollider2D>()->radius = 2;
        // Hidden at the start, so a test that finds it active knows that something in the test
        // showed it.
        range->SetActive(false);
        tower->range = range;
        tower->actions = GameObject::Create("Actions");  // a panel of the screen, not under the tower
        Steps(1);                                        // the tower closes its actions when it starts
    }

    // An action button under the tower's actions (opened, so it can wake),
    // made inactive so its fields are set before it wakes.
    template <class T>
    T* Action(const char* name, bool open = true) {
        tower->OpenActions(open);
        GameObject* go = GameObject::Create(name, &tower->actions->transform());
        go->SetActive(false);
        go->SetTag("ActionIcon");
        auto* action = go->AddComponent<T>();
        action->enabledIcon = GameObject::Create("On", &go->transform());
        return action;
    }
    // The collider is small but not a point: an enemy counts from 0.2 before its centre. The layer
    // is the one the skill effects look for, and a test may change it afterwards to make an object
    // they pass over.
    GameObject* Enemy(Vector2 at) {
        GameObject* go = GameObject::Create("Enemy");
        go->SetLayer(TowerSkillEffect::kEnemyLayer);
        go->transform().SetPosition({at.x, at.y, 0});
        go->AddComponent<CircleCollider2D>()->radius = 0.2f;
        return go;
    }
    // These are the two events UiManager raises for a tap in the world and a tap on the interface.
    // Sending them directly spares the tests a camera and a pointer. A null object stands for a
    // tap on nothing.
    void Tap(GameObject* obj) { EventManager::TriggerEvent("UserClick", obj, ""); }
    void UiTap(GameObject* obj) { EventManager::TriggerEvent("UserUiClick", obj, ""); }

    TestLevel* level = nullptr;
    GameObject *places = nullptr, *towerObject = nullptr;
    Tower* tower = nullptr;
    int bolts = 0, sold = 0;
    LogCapture log;
};

// The steps build on one another: each tap or pause starts from the open or closed state the one
// before has left, so the order can't be changed freely.
TEST_F(TowerTest, ATapOnTheTowerOpensItsActionsWhichStayOpenForTheirOwnButtonsOnly) {
    // With the panel closed, activating the button doesn't make it active in the scene yet. That
    // happens when the first tap on the tower opens the panel.
    auto* sell = Action<TowerActionSell>("Sell", false);
    sell->gameObject().SetActive(true);
    GameObject* pick = GameObject::Create("Body", &towerObject->transform());
    pick->SetTag("UnitInfo");
    auto* body = pick->AddComponent<BoxCollider2D>();
    Steps(1);
    EXPECT_FALSE(tower->ActionsOpen());
    // The collider is on a child. The pick goes by the UnitInfo tag and then climbs to the Tower
    // above it, so the answer is the tower's object and not Body.
    EXPECT_EQ(UiManager::GetHittedObject({body}), towerObject);  // a tap on its body picks the tower

    Tap(towerObject);
    EXPECT_TRUE(tower->ActionsOpen());
    EXPECT_TRUE(tower->range->activeSelf());
    // A button that isn't one of the tower's own closes the panel, and the range goes with it.
    UiTap(GameObject::Create("SomeButton"));
    EXPECT_FALSE(tower->ActionsOpen());
    EXPECT_FALSE(tower->range->activeSelf());
    Tap(towerObject);
    Tap(nullptr);
    EXPECT_FALSE(tower->ActionsOpen());
    Tap(towerObject);
    // The event's text decides, not its arrival: "False" means the game runs on and leaves the
    // panel open, "True" closes it.
    EventManager::TriggerEvent("GamePaused", nullptr, "False");
    EXPECT_TRUE(tower->ActionsOpen());
    EventManager::TriggerEvent("GamePaused", nullptr, "True");
    EXPECT_FALSE(tower->ActionsOpen());

    // The move button shows the range; it knows the defend point of the place it stands on.
    places->AddComponent<BuildingPlace>();
    auto* point = GameObject::Create("Point", &places->transform())->AddComponent<DefendPoint>();
    tower->actions->transform().SetParent(&towerObject->transform());  // now on the tower's own canvas
    auto* move = Action<TowerActionMove>("Move");
    move->gameObject().SetActive(true);
    Steps(1);
    // The test sets neither field; the button has found both for itself by the end of the step.
    EXPECT_EQ(move->defendPoint.Get(), point);
    EXPECT_EQ(move->tower.Get(), tower);
    UiTap(&move->gameObject());
    EXPECT_TRUE(tower->range->activeSelf());

    // Selling through its own button: an empty place with the tower's name where it stood.
    towerObject->transform().SetPosition({2, 3, 0});
    sell->emptyPlacePrefab = "EmptyPlace";
    Tap(towerObject);
    UiTap(&sell->gameObject());
    Steps(1);
    EXPECT_EQ(sold, 1);
    GameObject* empty = GameObject::Find("Tower1");
    ASSERT_NE(empty, nullptr);
    // The empty place bears the sold tower's name, so finding "Tower1" proves nothing alone. The
    // missing Tower component shows that it is the replacement.
    EXPECT_EQ(empty->GetComponent<Tower>(), nullptr);
    EXPECT_EQ(empty->transform().parent()->gameObject().Name(), "Places");
    EXPECT_FLOAT_EQ(empty->transform().position().x, 2);
}

TEST_F(TowerTest, ABuildButtonShowsThePriceAndWhetherTheLevelAllowsTheTower) {
    // The first two fields set up the button; enabled, price and closes are what is expected of
    // its icons, its label and the panel after a tap.
    struct Case {
        const char* tower;
        bool blocked;
        bool enabled;
        const char* price;
        bool closes;
    };
    const Case cases[] = {
        {"Tower2", false, true, "70", true},   // allowed: builds (the actions close)
        {"Tower2", true, true, "70", false},   // blocked: nothing
        {"Tower3", false, false, "0", false},  // not allowed, no such template: disabled, no price
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tower) + (c.blocked ? " blocked" : ""));
        auto* build = Action<TowerActionBuild>("Build");
        build->towerPrefab = c.tower;
        build->disabledIcon = GameObject::Create("Off", &build->transform());
        build->blockedIcon = GameObject::Create("Blocked", &build->transform());
        // Set before the button wakes. With Tower2 allowed in both of the first two cases, this
        // icon alone makes the difference between a tap that builds and one that does nothing.
        build->blockedIcon->SetActive(c.blocked);
        // The label isn't handed to the button, which has to find it among its children; priceText
        // is checked below before it is read.
        GameObject::Create("Price", &build->transform())->AddComponent<TextLabel>();
        build->gameObject().SetActive(true);
        EXPECT_EQ(build->enabledIcon->activeSelf(), c.enabled);
        EXPECT_EQ(build->disabledIcon->activeSelf(), !c.enabled);
        ASSERT_TRUE(build->priceText);
        EXPECT_EQ(build->priceText->text(), c.price);
        UiTap(&build->gameObject());
        // Action opened the panel at the start of this pass, so a closed panel here is the work of
        // this tap and not left over from the case before.
        EXPECT_EQ(tower->ActionsOpen(), !c.closes);
        // Removed at once rather than at the end of a step, so the next case's button is alone on
        // the panel.
        Object::DestroyImmediate(&build->gameObject());
    }
}

TEST_F(TowerTest, ACooldownActionCountsDownInGameTimeAndIgnoresTapsMeanwhile) {
    auto* skill = Action<TowerActionSkill>("Skill");
    skill->cooldown = 1;
    skill->effectPrefab = "Heal";
    skill->cooldownIcon = GameObject::Create("Clock", &skill->transform());
    skill->cooldownText = GameObject::Create("Seconds", &skill->transform())->AddComponent<TextLabel>();
    skill->gameObject().SetActive(true);
    Steps(1);
    EXPECT_FALSE(skill->cooldownIcon->activeSelf());
    UiTap(&skill->gameObject());
    EXPECT_EQ(skill->myState, TowerActionCooldown::MyState::Cooldown);
    EXPECT_FALSE(skill->enabledIcon->activeSelf());
    EXPECT_TRUE(skill->cooldownIcon->activeSelf());
    Steps(1);
    // At most one step of 0.02 s has passed, so about 0.98 s remain. The label reads 1, so the
    // rest isn't cut down to 0.
    EXPECT_EQ(skill->cooldownText->text(), "1");
    UiTap(&skill->gameObject());  // enabled icon hidden: no second cast
    Steps(1);
    // The heal effect refuses this tower with one log line for each cast, so a count of 1 shows
    // that the second tap cast nothing.
    EXPECT_EQ(log.Count("This tower can not use heal skills"), 1);
    Time::SetTimeScale(0);
    Steps(100);  // paused game time does not count
    EXPECT_EQ(skill->myState, TowerActionCooldown::MyState::Cooldown);
    Time::SetTimeScale(1);
    // 50 steps are 1 s. With the two steps before the pause that makes 1.04 s of game time, just
    // past the cooldown of 1.
    Steps(50);
    EXPECT_EQ(skill->myState, TowerActionCooldown::MyState::Active);
    EXPECT_TRUE(skill->enabledIcon->activeSelf());
    EXPECT_FALSE(skill->cooldownIcon->activeSelf());
    EXPECT_FALSE(skill->cooldownText->gameObject().activeSelf());
}

TEST_F(TowerTest, StrikeSkillsShootTheTowersRangedAttackAtEnemiesInReach) {
    // Two enemies in the range circle (radius 2, scale 1.5: reach 3), one out, one on another layer.
    tower->range->transform().SetLocalScale({1.5f, 1, 1});
    Enemy({1, 0});
    Enemy({0, 2.8f});
    Enemy({3.5f, 0});
    Enemy({0.5f, 0})->SetLayer(0);
    auto* skill = Action<TowerActionSkill>("Skill");
    skill->gameObject().SetActive(true);
    Steps(1);

    skill->effectPrefab = "Flurry";
    // The refusal is tested first, while the tower has no AttackRanged. The same button is used
    // again once there is one.
    skill->Clicked();  // no ranged attack yet
    Steps(2);
    EXPECT_EQ(bolts, 0);
    EXPECT_EQ(log.Count("This tower can not use attack skills"), 1);

    auto* ranged = GameObject::Create("Shooter", &towerObject->transform())->AddComponent<AttackRanged>();
    // Without a delay the bolts are made within the two steps that follow each cast.
    ranged->fireDelay = 0;
    for (const char* effect : {"Flurry", "Special"}) {
        skill->effectPrefab = effect;
        skill->Clicked();
        Steps(2);
    }
    EXPECT_EQ(bolts, 3);                                    // two for the flurry, one for the special strike
    EXPECT_EQ(GameObject::Find("Flurry(Clone)"), nullptr);  // effects go once they acted
}

TEST_F(TowerTest, TeleportSendsTheFirstWalkerInReachBackAlongItsPath) {
    auto* path = GameObject::Create("Path")->AddComponent<Pathway>();
    std::vector<Waypoint*> points;
    for (float x : {-4.f, 0.f, 4.f}) {
        GameObject* p = GameObject::Create("P", &path->transform());
        p->transform().SetPosition({x, 1, 0});
        points.push_back(p->AddComponent<Waypoint>());
    }
    // It stands about 1.41 from the tower, inside the unscaled range of 2, and between the
    // waypoints at x = 0 and x = 4.
    GameObject* walker = Enemy({1, 1});
    // Kept inactive while the patrol gets its path and destination, so it wakes heading for the
    // last waypoint.
    walker->SetActive(false);
    auto* patrol = walker->AddComponent<AiStatePatrol>();
    patrol->path = path;
    patrol->destination = &points[2]->gameObject();
    walker->SetActive(true);
    auto* skill = Action<TowerActionSkill>("Skill");
    skill->effectPrefab = "Teleport";
    skill->gameObject().SetActive(true);
    Steps(1);
    skill->Clicked();
    Steps(2);
    EXPECT_NEAR(walker->transform().position().x, 0, 1e-4f);  // 1 back, on the middle waypoint
    EXPECT_NEAR(walker->transform().position().y, 1, 1e-4f);
}

TEST_F(TowerTest, TheSpellsBarHoldsOneButtonOfEachAllowedSpell) {
    // Fire is registered first but Ice is listed first, so the expected order can only come from
    // the level's list.
    rt.RegisterTemplate("Fire", [](GameObject& root) { root.AddComponent<UserActionIcon>(); });
    rt.RegisterTemplate("Ice", [](GameObject& root) { root.AddComponent<UserActionIcon>(); });
    level->allowedSpells = {"Ice", "Fire"};
    GameObject* folder = GameObject::Create("Spells");
    // The old icon carries a UserActionIcon and is cleared away; Label has none and must survive.
    // That tells clearing the buttons from emptying the folder.
    GameObject::Create("Old", &folder->transform())->AddComponent<UserActionIcon>();
    GameObject::Create("Label", &folder->transform());
    GameObject::Create("Bar")->AddComponent<SpellsManager>()->spellsFolder = folder;
    Steps(1);
    std::vector<std::string> names;
    for (const auto& child : folder->transform().Children()) names.push_back(child->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Label", "Ice(Clone)", "Fire(Clone)"}));
}

}  // namespace
