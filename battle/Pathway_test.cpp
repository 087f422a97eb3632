/*
 * Checks the path queries on a small bent path of lengths 3 and 4, whose distances are easy to
 * work out by hand. The fixture builds the path anew for each test, along with one waypoint
 * outside it. Results are compared by object name, so a failure shows which waypoint came back.
 */
#include "battle/Pathway.h"

#include "battle/Waypoint.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::GameObject;
using Engine::Vector3;

// A(0, 0) -> B(3, 0) -> C(3, 4), with a plain child between B and C that is
// no waypoint.
class PathwayTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt.RegisterScene("S", [](Engine::Scene&) {});
        rt.LoadSceneNow("S");
        path = GameObject::Create("Path")->AddComponent<Pathway>();
        a = Point("A", {0, 0, 0});
        b = Point("B", {3, 0, 0});
        GameObject::Create("Label", &path->transform());
        c = Point("C", {3, 4, 0});
        // Has no path as its parent, so it stands for a waypoint the path does not know.
        off = GameObject::Create("Off")->AddComponent<Waypoint>();
    }
    Waypoint* Point(const char* name, Vector3 at) {
        GameObject* go = GameObject::Create(name, &path->transform());
        go->transform().SetPosition(at);
        return go->AddComponent<Waypoint>();
    }
    static std::string Name(const Waypoint* w) { return w ? w->gameObject().Name() : "none"; }

    Engine::Runtime rt;
    Pathway* path = nullptr;
    Waypoint *a = nullptr, *b = nullptr, *c = nullptr, *off = nullptr;
};

TEST_F(PathwayTest, NeighboursAndDistancesFollowTheChildOrder) {
    EXPECT_EQ(path->Waypoints().size(), 3u);
    EXPECT_FLOAT_EQ(path->GetPathDistance(a), 7);
    EXPECT_FLOAT_EQ(path->GetPathDistance(b), 4);
    EXPECT_FLOAT_EQ(path->GetPathDistance(c), 0);
    EXPECT_FLOAT_EQ(path->GetPathDistance(off), 0);
    EXPECT_EQ(Name(path->GetNextWaypoint(b, false)), "C");
    EXPECT_EQ(Name(path->GetNextWaypoint(c, false)), "none");
    EXPECT_EQ(Name(path->GetNextWaypoint(c, true)), "A");
    EXPECT_EQ(Name(path->GetPreviousWaypoint(a, false)), "none");
    EXPECT_EQ(Name(path->GetPreviousWaypoint(a, true)), "C");
    // Looping does not help a waypoint that is not on the path.
    EXPECT_EQ(Name(path->GetNextWaypoint(off, true)), "none");
}

TEST_F(PathwayTest, TheNearestWaypointMovesOnWhenSkippingItIsShorter) {
    struct Case {
        Vector3 at;
        const char* nearest;
    };
    // At (2.9, 0.5) B is nearest, but going straight to C takes about 3.5 against the 4 left from
    // B. At (-1, 0) skipping A would cost 4 + 4 = 8 against 7, so A stays.
    for (Case k : {Case{{-1, 0, 0}, "A"}, Case{{1, 0, 0}, "B"}, Case{{2.9f, 0.5f, 0}, "C"}, Case{{3, 3, 0}, "C"}}) {
        SCOPED_TRACE(std::to_string(k.at.x) + "," + std::to_string(k.at.y));
        EXPECT_EQ(Name(path->GetNearestWaypoint(k.at)), k.nearest);
    }
}

TEST_F(PathwayTest, AnOffsetWalksAlongThePathAndStopsAtItsEnds) {
    struct Case {
        Waypoint* next;
        float offset;
        Vector3 result;
        const char* nextAfter;
    };
    // Starting from (1, 0), an offset of 3 uses 2 to reach B and 1 towards C. With -2 the walk
    // reaches A after 1 and stops there.
    for (Case k : {Case{b, 1, {2, 0, 0}, "B"}, Case{b, 3, {3, 1, 0}, "C"}, Case{b, 10, {3, 4, 0}, "C"},
                   Case{b, -0.5f, {0.5f, 0, 0}, "B"}, Case{b, -2, {0, 0, 0}, "A"}, Case{a, -1, {1, 0, 0}, "A"}}) {
        SCOPED_TRACE(Name(k.next) + " " + std::to_string(k.offset));
        // A copy, because the call changes the pointer it is given.
        Waypoint* next = k.next;
        const Vector3 at = path->GetOffsetPosition(next, {1, 0, 0}, k.offset);
        EXPECT_NEAR(at.x, k.result.x, 1e-5f);
        EXPECT_NEAR(at.y, k.result.y, 1e-5f);
        EXPECT_EQ(Name(next), k.nextAfter);
    }
}

}  // namespace
