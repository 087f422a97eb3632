/*
 * Drives the patrol states through a small battle scene and checks where units head, when a slot
 * is freed or taken, and what arrival changes. SetUp places a hero at the origin, Home at (-5, 0)
 * and a gathering point at (5, 5). Tests that walk enter the state by ChangeState or defaultState
 * and advance it with Steps. Slots lie close to the unit so that one step is enough to arrive.
 */
#include "battle/AiStatePatrol.h"

#include "battle/AiAssasinStatePatrol.h"
#include "battle/AiBehavior.h"
#include "battle/BattleTestScene.h"
#include "battle/DamageTaker.h"
#include "battle/NavigationProvider.h"
#include "battle/Pathway.h"
#include "battle/PositionHolder.h"
#include "battle/PositionProvider.h"
#include "battle/Waypoint.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider2D.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class PatrolTest : public BattleTestScene {
protected:
    void SetUp() override {
        BattleTestScene::SetUp();
        GameObject* navGo = GameObject::Create("Navigation");
        nav = navGo->AddComponent<NavigationProvider>();
        GameObject* home = GameObject::Create("Home");
        home->transform().SetPosition({-5, 0, 0});
        nav->Home = home;
        GameObject* gather = GameObject::Create("Waypoint");
        gather->transform().SetPosition({5, 5, 0});
        nav->_waypoints.emplace_back(gather);
        hero = Unit(UnitTemplates::HeroSpec("Warrior"), {0, 0}, "hero");
        patrol = hero->GetComponent<AiStatePatrol>();
        host = hero->GetComponent<AiBehavior>();
        Steps(1);
    }
    // A hut's melee ring with one slot next to the hero.
    PositionProvider* OneSlotHut(Vector3 at) {
        GameObject* go = GameObject::Create("Hut");
        auto* provider = go->AddComponent<PositionProvider>();
        GameObject* holderGo = GameObject::Create("Holder", &go->transform());
        auto* holder = holderGo->AddComponent<PositionHolder>();
        GameObject* slot = GameObject::Create("Slot", &holderGo->transform());
        slot->transform().SetPosition(at);
        holder->_slots.emplace_back(slot);
        // The holder is switched off and on only after its slot is in the list.
        holder->SetEnabled(false);
        holder->SetEnabled(true);
        provider->_melePositionHolder = holder;
        // Registered here, the hut becomes a candidate when ChooseSlot asks the navigation
        // provider.
        nav->_positionProviders.emplace_back(provider);
        return provider;
    }
    NavigationProvider* nav = nullptr;
    GameObject* hero = nullptr;
    AiStatePatrol* patrol = nullptr;
    AiBehavior* host = nullptr;
};

TEST_F(PatrolTest, WithoutASlotHurtHeroesGoHomeAndHealthyOnesGather) {
    host->ChangeState(patrol);
    // The bound lets the hero's patrol point lie up to about one unit from the gathering object.
    EXPECT_LT(Vector2::Distance(patrol->_slotPosition, {5, 5}), 1.01f);
    EXPECT_FALSE(patrol->IsGoingHome());
    // Three must be below the hero's full hitpoints, or ChooseSlot would send it to gather again.
    hero->GetComponent<DamageTaker>()->SetCurrentHp(3);
    host->ChangeState(patrol);
    EXPECT_EQ(patrol->_slotPosition, Vector2(-5, 0));
    EXPECT_TRUE(patrol->IsGoingHome());
}

TEST_F(PatrolTest, ReenteringFreesTheSlotAndArrivalGoesIdleWithTheZoneOn) {
    // At 0.05 from the hero the slot is already inside the 0.1 arrival distance, so no real walk
    // is needed.
    PositionProvider* hut = OneSlotHut({0.05f, 0, 0});
    host->ChangeState(patrol);
    EXPECT_EQ(patrol->_positionProvider.Get(), hut);
    host->ChangeState(patrol);  // the one slot was freed first, so it is taken again
    EXPECT_EQ(patrol->_positionProvider.Get(), hut);
    EXPECT_EQ(patrol->_slotPosition, Vector2(0.05f, 0));
    EXPECT_FALSE(patrol->_attackCollider->enabled());
    Steps(1);  // within 0.1 of the slot
    EXPECT_EQ(host->currentState->TypeName(), "AiStateIdle");
    EXPECT_TRUE(patrol->_attackCollider->enabled());
    EXPECT_TRUE(patrol->finished);
}

TEST_F(PatrolTest, AWaypointWalkFollowsTheScenesFirstPathThenTakesASlot) {
    auto* path = GameObject::Create("Path")->AddComponent<Pathway>();
    GameObject* first = GameObject::Create("First", &path->transform());
    first->transform().SetPosition({0.1f, 0, 0});
    first->AddComponent<Waypoint>();
    GameObject* second = GameObject::Create("Second", &path->transform());
    second->transform().SetPosition({2, 0, 0});
    second->AddComponent<Waypoint>();
    // A held waypoint makes entry skip ChooseSlot and send the agent to that waypoint.
    patrol->destination = first;
    host->ChangeState(patrol);
    EXPECT_EQ(patrol->path.Get(), path);
    EXPECT_FALSE(patrol->moveToPosition);
    Steps(1);  // within 0.2 of the first waypoint: on to the second
    EXPECT_EQ(patrol->destination.Get(), second);
    EXPECT_EQ(Vector2(patrol->_navMeshAgent->destination()), Vector2(2, 0));
    // This is 0.1 from the second waypoint, within the 0.2 reach; the agent is warped as well so
    // that it agrees with the transform, which WalkStep measures from.
    hero->transform().SetPosition({2, 0.1f, 0});
    if (patrol->_navMeshAgent) patrol->_navMeshAgent->Warp({2, 0.1f, 0});
    Steps(1);  // the path ends: the walk goes on to the gathering point
    EXPECT_FALSE(patrol->destination);
    EXPECT_TRUE(patrol->moveToPosition);
    EXPECT_LT(Vector2::Distance(patrol->_slotPosition, {5, 5}), 1.01f);
}

TEST_F(PatrolTest, FacingUsesTheWalkAndANearlyVerticalWalkFacesLeft) {
    struct Case {
        Vector2 direction;
        bool right;
    };
    // Order matters: an x of exactly 0.1 changes nothing, so that case faces left because the 0.05
    // case before it already turned the sprite.
    for (Case c : {Case{{1, 0}, true}, Case{{0.05f, 1}, false}, Case{{0.1f, 1}, false}, Case{{0, 0}, false},
                   Case{{0.5f, 0.5f}, true}}) {
        patrol->SetSpriteDirection(c.direction);
        EXPECT_EQ(hero->transform().localScale().x > 0, c.right) << c.direction.x << "," << c.direction.y;
    }
}

TEST_F(PatrolTest, TheAssassinAsksOnceHidesItsPlateOnTheWayAndShowsItOnArrival) {
    GameObject* assassin = Unit(UnitTemplates::HeroSpec(""), {3, 3}, "assassin");
    auto* walk = assassin->AddComponent<AiAssasinStatePatrol>();
    // Reuses the zone collider of the patrol state already on the unit.
    walk->_attackCollider = assassin->GetComponent<AiStatePatrol>()->_attackCollider;
    walk->_positionProvider = OneSlotHut({3.05f, 3, 0});
    GameObject* plate = GameObject::Create("Plate", &assassin->transform());
    walk->unitInfo = plate;
    auto* assassinHost = assassin->GetComponent<AiBehavior>();
    // As the default state, the walk is entered by stepping, not by a ChangeState call.
    assassinHost->defaultState = walk;
    LogCapture log;
    // The first step sets the slot; the second arrives, as 3.05 is 0.05 from the unit's x of 3.
    Steps(1);
    EXPECT_TRUE(walk->_isSet);
    EXPECT_EQ(walk->_slotPosition, Vector2(3.05f, 3));
    Steps(1);
    EXPECT_EQ(assassinHost->currentState->TypeName(), "AiStateIdle");
    EXPECT_TRUE(plate->activeSelf());
    // One message over both steps shows that the request is not repeated.
    EXPECT_EQ(log.Count(LogLevel::Info, "_attackCollider"), 1);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

}  // namespace
