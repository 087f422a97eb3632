/*
 * Walks agents over a small level and checks routing, stopping, rebaking and crowds through the
 * public calls. The fixture builds a runtime, the ground and a wall but does not bake, so each
 * test decides what is in the level and when BuildNavMesh runs. Time then moves in steps of 0.02
 * seconds, and the tests read positions back from the transforms.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshModifier.h"
#include "platform/nav/NavMeshSurface.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Engine {
namespace {

constexpr float kStep = 0.02f;
// Covers x 5 to 5.5 and y 0 to 4.5 of a level 6 high, which leaves a gap of 1.5 at the top as the
// only way across.
const Rect kWall{5, 0, 0.5f, 4.5f};

// A 10 x 6 level of 0.5 cells; the wall is a blocking object, so tests can
// leave it out of the bake.
class NavAgentTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt.RegisterScene("S", [](Scene&) {});
        rt.LoadSceneNow("S");
        auto* ground = GameObject::Create("ground")->AddComponent<NavMeshGridSource>();
        ground->grid = NavWalkableGrid::Filled({0, 0}, 0.5f, 20, 12);
        wall = GameObject::Create("wall");
        // The object stands at the middle of kWall, (5.25, 2.25), and its modifier gets the wall's
        // full width and height.
        wall->transform().SetPosition({kWall.x + kWall.w / 2, kWall.y + kWall.h / 2, 0});
        wall->AddComponent<NavMeshModifier>()->size = {kWall.w, kWall.h};
        surface = GameObject::Create("surface")->AddComponent<NavMeshSurface>();
    }
    NavMeshAgent* MakeAgent(Vector2 at, const std::string& name = "agent") {
        GameObject* go = GameObject::Create(name);
        // A z of 2, unlike that of the goals, shows whether walking changes the depth.
        go->transform().SetPosition({at.x, at.y, 2});
        return go->AddComponent<NavMeshAgent>();
    }
    Vector2 At(const NavMeshAgent* a) const {
        const Vector3 p = a->transform().position();
        return {p.x, p.y};
    }
    // Steps until the agent arrives; false when it has not after `seconds`.
    bool RunUntilArrived(NavMeshAgent* a, float seconds = 10) {
        // Ten seconds are about 500 steps, so an agent that is stuck fails the test rather than
        // hanging it.
        for (float t = 0; t < seconds; t += kStep) {
            rt.Step(kStep);
            if (a->arrived()) return true;
        }
        return false;
    }
    Runtime rt;
    GameObject* wall = nullptr;
    NavMeshSurface* surface = nullptr;
};

TEST_F(NavAgentTest, WalksRoundTheWallAndArrivesWithinStoppingDistance) {
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshAgent* a = MakeAgent({2, 1});
    // The long fractions and the odd z would show any rounding or snapping of the stored
    // destination.
    const Vector3 goal{8.123456f, 1.0987654f, 7};
    ASSERT_TRUE(a->SetDestination(goal));
    EXPECT_EQ(a->destination(), goal);
    EXPECT_TRUE(a->hasPath());
    const float start = a->remainingDistance();
    // The straight line is about 6.1 long. Over the wall's top corners it is about 4.6 + 0.5 + 4.3
    // = 9.4, so a value above 9 proves that the route goes round.
    EXPECT_GT(start, 9.f) << "the way round the wall";
    float last = start, top = 0;
    int falls = 0, frames = 0;
    while (!a->arrived() && frames++ < 1000) {
        rt.Step(kStep);
        const Vector2 p = At(a);
        EXPECT_FALSE(kWall.Contains({p.x, p.y})) << p.x << "," << p.y;
        top = std::max(top, p.y);
        const float left = a->remainingDistance();
        falls += left < last ? 1 : 0;
        last = left;
    }
    ASSERT_TRUE(a->arrived());
    EXPECT_GT(top, 4.5f);
    // A few steps may fail to shorten the way, so nine in ten are enough.
    EXPECT_GT(falls, frames * 9 / 10) << "remaining distance falls as it walks";
    // 0.1 is the default stoppingDistance, and the rest allows for float rounding.
    EXPECT_LE(Vector2::Distance(At(a), {goal.x, goal.y}), 0.1f + 1e-5f);
    EXPECT_LE(a->remainingDistance(), 0.1f + 1e-5f);
    EXPECT_EQ(a->velocity(), Vector3{});
    EXPECT_EQ(a->destination(), goal) << "read back exactly";
    EXPECT_FLOAT_EQ(a->transform().position().z, 2.f) << "depth is kept";
    // It holds still once there.
    const Vector2 rest = At(a);
    for (int i = 0; i < 20; ++i) rt.Step(kStep);
    EXPECT_LT(Vector2::Distance(At(a), rest), 1e-4f);
}

TEST_F(NavAgentTest, StopHoldsTheAgentAndResumeWalksOn) {
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshAgent* a = MakeAgent({1, 5});
    a->speed = 2;
    a->SetDestination({9, 5});
    for (int i = 0; i < 25; ++i) rt.Step(kStep);
    // With acceleration 8 the speed of 2 can be reached in a quarter of a second; 25 steps are
    // half a second.
    EXPECT_GT(a->velocity().Magnitude(), 1.f);
    a->SetIsStopped(true);
    // Read before another step runs, so stopping has to clear the velocity at once.
    EXPECT_EQ(a->velocity(), Vector3{});
    const Vector2 held = At(a);
    for (int i = 0; i < 25; ++i) rt.Step(kStep);
    EXPECT_LT(Vector2::Distance(At(a), held), 1e-4f);
    EXPECT_TRUE(a->hasPath());
    a->SetIsStopped(false);
    ASSERT_TRUE(RunUntilArrived(a));
    EXPECT_LE(Vector2::Distance(At(a), {9, 5}), 0.1f + 1e-5f);
}

TEST_F(NavAgentTest, AnObjectLeftOutOfTheBakeDoesNotBlock) {
    wall->GetComponent<NavMeshModifier>()->ignoreFromBuild = true;
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshAgent* a = MakeAgent({2, 1});
    a->SetDestination({8, 1});
    EXPECT_NEAR(a->remainingDistance(), 6.f, 1e-3f);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({2, 1}, {8, 1}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Just the start and the end: a straight line through the place where the wall stands.
    EXPECT_EQ(path.corners.size(), 2u);
    // An inactive object is left out too; the mesh goes with its surface.
    wall->GetComponent<NavMeshModifier>()->ignoreFromBuild = false;
    wall->SetActive(false);
    ASSERT_TRUE(surface->BuildNavMesh());
    ASSERT_TRUE(NavMesh::CalculatePath({2, 1}, {8, 1}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.corners.size(), 2u);
    Object::Destroy(&surface->gameObject());
    rt.Step(kStep);
    EXPECT_FALSE(NavMesh::HasMesh());
}

TEST_F(NavAgentTest, UnreachableDestinationGoesToTheNearestPointAndLogsOnce) {
    ASSERT_TRUE(surface->BuildNavMesh());
    LogCapture log;
    NavMeshAgent* a = MakeAgent({2, 1});
    const Vector3 off{5.1f, 2, 0};  // inside the wall, near its left side
    a->SetDestination(off);
    // Setting the same target again must not log a second time.
    a->SetDestination(off);
    const bool there = RunUntilArrived(a);
    ASSERT_TRUE(there) << At(a).x << "," << At(a).y;
    EXPECT_EQ(log.CountContaining("cannot be reached"), 1);
    EXPECT_EQ(a->destination(), off);
    // The point is 0.1 from the wall's left side and 0.4 from its right, so the agent has to end
    // on the left at about the same height.
    EXPECT_LT(At(a).x, 5.f);
    EXPECT_NEAR(At(a).y, 2.f, 0.15f);
}

TEST_F(NavAgentTest, AgentsMadeBeforeTheBakeSetOffOnceItExistsAndMovedObjectsArePlaced) {
    NavMeshAgent* a = MakeAgent({2, 1});
    // False only means that there is no mesh yet; the destination is kept and is not set again
    // after the bake.
    EXPECT_FALSE(a->SetDestination({2, 5}));
    rt.Step(kStep);
    EXPECT_EQ(At(a).y, 1.f) << "no mesh: stands";
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_TRUE(a->isOnNavMesh());
    ASSERT_TRUE(RunUntilArrived(a));
    // Moved from outside: walks from where it was put.
    a->transform().SetPosition({8, 1, 0});
    a->SetDestination({8, 3});
    // No step runs between the move and this check, so the route must already start from the new
    // place. From the old one near (2, 5) it would be over 6 long.
    EXPECT_NEAR(a->remainingDistance(), 2.f, 0.1f);
    ASSERT_TRUE(RunUntilArrived(a));
    EXPECT_NEAR(At(a).x, 8.f, 0.1f);
}

TEST_F(NavAgentTest, TwoThousandAgentsCrossTheMapWithoutLeavingTheMesh) {
    ASSERT_TRUE(surface->BuildNavMesh());
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 2000; ++i) {
        const bool left = i % 2 == 0;
        // Two agents share each height and walk towards each other. i / 2 runs from 0 to 999, so
        // heights go from 0.3 to just under 5.7, and those below the wall's top must squeeze
        // through the gap.
        const float y = 0.3f + 5.4f * static_cast<float>(i / 2) / 1000.f;
        NavMeshAgent* a = MakeAgent({left ? 0.5f : 9.5f, y});
        a->radius = 0.05f;
        a->speed = 4;
        a->SetDestination({left ? 9.5f : 0.5f, y});
        agents.push_back(a);
    }
    int arrived = 0;
    for (int frame = 0; frame < 600 && arrived < 2000; ++frame) {
        rt.Step(kStep);
        // Counted afresh each frame, since adding up would count an agent again on every frame
        // after its arrival.
        arrived = 0;
        for (NavMeshAgent* a : agents) arrived += a->arrived() ? 1 : 0;
    }
    NavMeshHit hit;
    int off = 0, inWall = 0;
    for (NavMeshAgent* a : agents) {
        // A mesh point within 0.01 counts as being on the mesh, which leaves room for rounding.
        off += NavMesh::SamplePosition(a->transform().position(), hit, 0.01f) ? 0 : 1;
        inWall += kWall.Contains({At(a).x, At(a).y}) ? 1 : 0;
    }
    EXPECT_EQ(off, 0);
    EXPECT_EQ(inWall, 0);
    // Up to 100 may still be held up in the crowd after 600 frames, which are 12 seconds; leaving
    // the mesh is not tolerated for any.
    EXPECT_GE(arrived, 1900);
}

}  // namespace
}  // namespace Engine
