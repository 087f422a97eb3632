/*
 * Checks how heroes are handed fighting slots and waiting places, using real holders and
 * providers. The fixture builds holders whose slots can be shown or hidden, providers with one
 * melee and one ranged holder, and heroes told apart by an AttackMelee child. The tests go from
 * single holders to a registry of two huts, and then to the places where idle units gather. State
 * carries over from one expectation to the next, so the order of calls within a test matters.
 */
#include "battle/AttackMelee.h"
#include "battle/DefendersSpawner.h"
#include "battle/NavigationProvider.h"
#include "battle/PositionHolder.h"
#include "battle/PositionProvider.h"
#include "battle/Spawner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

// A spawner that wants exactly the listed heroes.
class ChoosySpawner : public Spawner {
public:
    std::vector<const GameObject*> wanted;
    bool CanShow() const override { return true; }
    // Matches by address, so a second hero of the same kind and name is still refused.
    bool IsAllowed(const GameObject* unit) const override {
        for (const GameObject* w : wanted)
            if (w == unit) return true;
        return false;
    }
    bool HasDefenders() const override { return true; }
    void Spawn(Engine::Transform&, Engine::Transform&) override {}
};

class NavigationSlotsTest : public ::testing::Test {
protected:
    // `at` and `shown` run in parallel and need the same length: entry k gives the position and
    // visibility of slot k.
    PositionHolder* Holder(GameObject& owner, const std::vector<Vector3>& at, const std::vector<bool>& shown) {
        GameObject* go = GameObject::Create("Holder", &owner.transform());
        auto* holder = go->AddComponent<PositionHolder>();
        for (std::size_t k = 0; k < at.size(); ++k) {
            GameObject* slot = GameObject::Create("Slot", &go->transform());
            slot->transform().SetPosition(at[k]);
            slot->SetActive(shown[k]);
            holder->_slots.emplace_back(slot);
        }
        // AddComponent came before the slots existed, so switching the holder off and on enables
        // it again with its list filled.
        holder->SetEnabled(false);
        holder->SetEnabled(true);
        return holder;
    }
    // Slots of one provider share a single position, since these tests ask which provider is
    // chosen and not which slot.
    PositionProvider* Provider(const char* name, Vector3 at, int melee, int ranged) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        auto* p = go->AddComponent<PositionProvider>();
        p->_melePositionHolder = Holder(*go, std::vector<Vector3>(static_cast<std::size_t>(melee), at),
                                        std::vector<bool>(static_cast<std::size_t>(melee), true));
        p->_rangePositionHolder = Holder(*go, std::vector<Vector3>(static_cast<std::size_t>(ranged), at),
                                         std::vector<bool>(static_cast<std::size_t>(ranged), true));
        return p;
    }
    GameObject* Hero(bool melee) {
        GameObject* go = GameObject::Create(melee ? "Knight" : "Archer");
        // The attack sits on a child object, so whoever looks for it has to search below the hero
        // itself.
        if (melee) GameObject::Create("Attack", &go->transform())->AddComponent<AttackMelee>();
        return go;
    }

    Engine::Runtime rt;
};

TEST_F(NavigationSlotsTest, TaxRotationSkipsHiddenSlotsToTheLastShownOne) {
    GameObject* office = GameObject::Create("Tax");
    auto* tax = office->AddComponent<PositionProvider>();
    const Vector3 a{1, 0, 0}, b{2, 0, 0}, c{3, 0, 0};
    tax->_rangePositionHolder = Holder(*office, {a, b, c}, {true, false, true});
    std::vector<Vector3> visits;
    for (int k = 0; k < 4; ++k) visits.push_back(tax->GetPositionRound());
    // The second turn falls on hidden b and yields c, the last shown slot. The third is c's own
    // turn, and the fourth wraps round to a.
    EXPECT_EQ(visits, (std::vector<Vector3>{a, c, c, a}));
    tax->_rangePositionHolder = Holder(*office, {}, {});
    // A rotation over no slots must give the zero vector rather than fail.
    EXPECT_EQ(tax->GetPositionRound(), Vector3{});
}

TEST_F(NavigationSlotsTest, AHiddenSlotIsFreeButNeverHandedOut) {
    GameObject* owner = GameObject::Create("Hut");
    PositionHolder* holder = Holder(*owner, {{4, 4, 0}}, {false});
    GameObject* hero = Hero(false);
    EXPECT_TRUE(holder->HasFreePosition());
    // The slot counts as free, yet a hidden one is not given out, so the hero gets the fallback
    // point (0, -2.5). That failed request must not occupy the slot, or the next one would not get
    // (4, 4).
    EXPECT_EQ(holder->GetFreePosition(hero), (Vector3{0, -2.5f, 0}));
    holder->_slots.front().Get()->SetActive(true);
    EXPECT_EQ(holder->GetFreePosition(hero), (Vector3{4, 4, 0}));
    EXPECT_FALSE(holder->HasFreePosition());
    holder->Free(hero);
    EXPECT_TRUE(holder->HasFreePosition());
}

TEST_F(NavigationSlotsTest, HeroesGetTheFirstHutThatWantsThemAndHasRoomForTheirKind) {
    GameObject* knight = Hero(true);
    GameObject* archer = Hero(false);
    PositionProvider* first = Provider("First", {0, 0, 0}, 1, 1);
    PositionProvider* second = Provider("Second", {0, 3, 0}, 1, 1);
    auto* choosy = first->gameObject().AddComponent<ChoosySpawner>();
    choosy->wanted = {knight, archer};
    // Only the first hut gets a choosy spawner. The second has none set and is expected to take
    // any hero it has room for.
    first->_spawner = choosy;
    auto* nav = GameObject::Create("Nav")->AddComponent<NavigationProvider>();
    nav->_positionProviders = {first, second};
    nav->TaxPositionProvider = second;

    EXPECT_EQ(nav->GetPositionProvider(knight, false), first);
    // Takes the single melee slot of the first hut; its position is of no interest here.
    first->GetPosition(knight);
    // The melee ring is full: knights go on, archers still fit.
    EXPECT_EQ(nav->GetPositionProvider(knight, false), second);
    EXPECT_EQ(nav->GetPositionProvider(archer, false), first);
    EXPECT_EQ(nav->GetPositionProvider(Hero(false), false), second);  // not wanted at the first hut
    EXPECT_EQ(nav->GetPositionProvider(knight, true), second);        // tax workers always go to the office
    GameObject* obstacle = GameObject::Create("Obstacle");
    // An active obstacle closes the second hut. With the first one's melee slot still taken, the
    // knight has nowhere to go until the obstacle is hidden.
    second->_obstacle = obstacle;
    EXPECT_EQ(nav->GetPositionProvider(knight, false), nullptr);
    obstacle->SetActive(false);
    EXPECT_EQ(nav->GetPositionProvider(knight, false), second);
    first->Free(knight);
    EXPECT_EQ(nav->GetPositionProvider(knight, false), first);
}

TEST_F(NavigationSlotsTest, IdleHeroesGatherBesideTheMostAdvancedRuin) {
    auto* nav = GameObject::Create("Nav")->AddComponent<NavigationProvider>();
    GameObject* gather = GameObject::Create("Waypoint");
    gather->transform().SetPosition({1, -3, 0});
    nav->_waypoints = {gather};
    PositionProvider* low = Provider("Low", {-1, 0, 0}, 1, 1);
    PositionProvider* high = Provider("High", {2, 4, 0}, 1, 1);
    auto* lowHut = low->gameObject().AddComponent<DefendersSpawner>();
    auto* highHut = high->gameObject().AddComponent<DefendersSpawner>();
    nav->_positionProviders = {low, high};
    // A fixed point in place of the random one, with length 0.5, so that the results can be worked
    // out by hand.
    const Vector2 u{0.3f, -0.4f};

    Vector2 p = nav->PatrolWaypoint(u);
    EXPECT_FLOAT_EQ(p.x, 1 + 0.6f / 5);  // u normalised is (0.6, -0.8)
    EXPECT_FLOAT_EQ(p.y, -3 - 0.8f / 5);
    lowHut->_destroyed = true;
    p = nav->PatrolWaypoint(u);
    // Beside a ruin `u` is not normalised: x is -1 + 0.4 + 0.214 = -0.386 and y is 0 - 0.7 - 0.08
    // = -0.78.
    EXPECT_FLOAT_EQ(p.x, -1 + 0.4f + 0.3f / 1.4f);
    EXPECT_FLOAT_EQ(p.y, 0 - 0.7f - 0.4f / 5);
    highHut->_destroyed = true;
    // Both huts are ruins now, and the later one in the list wins: 4 - 0.7 - 0.08 = 3.22.
    EXPECT_FLOAT_EQ(nav->PatrolWaypoint(u).y, 4 - 0.7f - 0.4f / 5);
}

// Before any hut is emptied each unit waits on a place of its own, gives it
// up when it asks again, and the crowd point takes who finds none; with a
// ruin the gathering beside it takes over.
TEST_F(NavigationSlotsTest, WaitingUnitsTakePlacesOfTheirOwnUntilAHutIsEmptied) {
    auto* nav = GameObject::Create("Nav")->AddComponent<NavigationProvider>();
    GameObject* gather = GameObject::Create("Waypoint");
    gather->transform().SetPosition({1, -3, 0});
    nav->_waypoints = {gather};
    PositionProvider* hut = Provider("Hut", {-1, 0, 0}, 1, 1);
    auto* spawner = hut->gameObject().AddComponent<DefendersSpawner>();
    nav->_positionProviders = {hut};
    nav->waitingPlaces = Holder(*gather, {{0, -3, 0}, {2, -3, 0}}, {true, true});
    GameObject* a = Hero(true);
    GameObject* b = Hero(true);
    GameObject* c = Hero(false);

    EXPECT_EQ(nav->PatrolWaypointFor(*a), Vector2(0, -3));
    EXPECT_EQ(nav->PatrolWaypointFor(*b), Vector2(2, -3));
    EXPECT_EQ(nav->PatrolWaypointFor(*a), Vector2(0, -3));  // its own place again, not a second one
    const Vector2 crowd = nav->PatrolWaypointFor(*c);
    // Both places are held, so c lands on the circle of radius 0.2 around the waypoint. The
    // direction is random, which leaves only the distance to check.
    EXPECT_NEAR(Vector2::Distance(crowd, {1, -3}), 0.2f, 1e-4f);
    nav->FreeWaitingPlace(*b);
    EXPECT_EQ(nav->PatrolWaypointFor(*c), Vector2(2, -3));
    spawner->_destroyed = true;
    // The ruin at y = 0 puts the centre at -0.7, and the random point moves y by at most 0.2. Free
    // places no longer matter.
    EXPECT_NEAR(nav->PatrolWaypointFor(*a).y, -0.7f, 0.2f + 1e-4f);
}

}  // namespace
