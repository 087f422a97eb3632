/*
 * Checks ignored pairs, world bounds and overlap queries through the public front, with real scene
 * objects in a runtime made for each test. No fixed step is run, so what the queries see comes
 * from the sync they do themselves. Expected lists are compared in order, as creation order is
 * part of the contract.
 */
#include "platform/physics/Physics2D.h"

#include "platform/core/Runtime.h"
#include "platform/physics/Collider2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

class Physics2DTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, and rt as a member exists before this runs,
    // so the scene is loaded into a fresh runtime.
    void SetUp() override {
        Physics2D::Reset();
        rt.RegisterScene("S", [](Scene&) {});
        rt.LoadSceneNow("S");
    }
    Runtime rt;
};

// The pair is stored under the lower and higher instance id, so it is set as (a, b), read as (b,
// a) and lifted as (b, a) to reach the same entry each time.
TEST_F(Physics2DTest, IgnoredPairsAreUnorderedAndCanBeRestored) {
    auto* a = GameObject::Create("a")->AddComponent<BoxCollider2D>();
    auto* b = GameObject::Create("b")->AddComponent<CircleCollider2D>();
    auto* c = GameObject::Create("c")->AddComponent<CircleCollider2D>();
    Physics2D::IgnoreCollision(*a, *b);
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(*b, *a));
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(*a, *c));
    Physics2D::IgnoreCollision(*b, *a, false);
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(*a, *b));
}

TEST_F(Physics2DTest, DestroyedColliderLeavesNoPair) {
    auto* a = GameObject::Create("a")->AddComponent<BoxCollider2D>();
    auto* b = GameObject::Create("b")->AddComponent<BoxCollider2D>();
    Physics2D::IgnoreCollision(*a, *b);
    // Destroying the object runs the collider's OnDestroy, which forgets its pairs. The count is
    // checked because b must not be used after this.
    Object::DestroyImmediate(&b->gameObject());
    EXPECT_EQ(Physics2D::IgnoredPairCount(), 0u);
}

TEST_F(Physics2DTest, BoundsFollowTheTransform) {
    auto* go = GameObject::Create("box");
    go->transform().SetPosition({10, 20, 0});
    go->transform().SetLocalScale({2, 1, 1});
    auto* box = go->AddComponent<BoxCollider2D>();
    box->size = {1, 4};
    // Half extents are 1 * 2 / 2 = 1 and 4 * 1 / 2 = 2, so the minimum corner is (10 - 1, 20 - 2).
    EXPECT_EQ(box->bounds(), (Rect{9, 18, 2, 4}));
    go->transform().SetRotation(90);
    const Rect turned = box->bounds();
    // A quarter turn swaps the extents. The comparison is approximate because the cosine of 90
    // degrees does not come out as exactly zero in float.
    EXPECT_NEAR(turned.w, 4, 1e-4);
    EXPECT_NEAR(turned.h, 2, 1e-4);
    auto* circle = GameObject::Create("c")->AddComponent<CircleCollider2D>();
    circle->radius = 1.5f;
    EXPECT_EQ(circle->bounds(), (Rect{-1.5f, -1.5f, 3, 3}));
}

TEST_F(Physics2DTest, BoundsApplyOffsetAndScaleOfTheWholeHierarchy) {
    auto* parent = GameObject::Create("parent");
    parent->transform().SetPosition({1, 1, 0});
    parent->transform().SetLocalScale({2, 2, 1});
    auto* child = GameObject::Create("child", &parent->transform());
    child->transform().SetLocalScale({-1, 0.5f, 1});
    auto* box = child->AddComponent<BoxCollider2D>();
    auto* circle = child->AddComponent<CircleCollider2D>();
    struct Case {
        const char* name;
        Collider2D* collider;
        Vector2 offset;
        Rect expected;
    };
    // The combined scale is (2 * -1, 2 * 0.5) = (-2, 1) around (1, 1), and sizes use its absolute
    // value. Box offset (1, 0) becomes (-2, 0), putting the centre at (-1, 1) and the left edge at
    // -2. The circle's radius is 0.5 * max(2, 1) = 1, and its offset (0, 2) moves the centre to
    // (1, 3).
    const Case cases[] = {
        {"box, mirrored x", box, {0, 0}, {0, 0.5f, 2, 1}},
        {"box, offset follows mirror", box, {1, 0}, {-2, 0.5f, 2, 1}},
        {"circle takes the larger axis", circle, {0, 0}, {0, 0, 2, 2}},
        {"circle offset scaled", circle, {0, 2}, {0, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        c.collider->offset = c.offset;
        const Rect r = c.collider->bounds();
        EXPECT_NEAR(r.x, c.expected.x, 1e-5) << c.name;
        EXPECT_NEAR(r.y, c.expected.y, 1e-5) << c.name;
        EXPECT_NEAR(r.w, c.expected.w, 1e-5) << c.name;
        EXPECT_NEAR(r.h, c.expected.h, 1e-5) << c.name;
    }
}

// Adds five colliders of default size: c1 and c0 overlap near the origin, b1 covers x 1 to 2, c2
// covers x -1.5 to -0.5, and far stands apart. c0 is made last though its name sorts first, so an
// answer sorted by name would fail.
class Physics2DOverlapTest : public Physics2DTest {
protected:
    void SetUp() override {
        Physics2DTest::SetUp();
        // Made in this order: creation order is the answer order.
        Add<CircleCollider2D>("c1", {0, 0}, 0, false);
        Add<BoxCollider2D>("b1", {1.5f, 0}, 1, true);
        Add<CircleCollider2D>("c2", {-1, 0}, 2, false);
        Add<BoxCollider2D>("far", {10, 10}, 0, false);
        Add<CircleCollider2D>("c0", {0.2f, 0}, 3, false);
    }
    template <class C>
    void Add(const char* name, Vector2 at, int layer, bool trigger) {
        auto* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform().SetPosition({at.x, at.y, 0});
        go->AddComponent<C>()->isTrigger = trigger;
    }
    // Turns the found colliders into object names in the order given, without sorting, so a wrong
    // order shows up as a mismatch.
    static std::vector<std::string> Names(const std::vector<Collider2D*>& found) {
        std::vector<std::string> out;
        for (auto* c : found) out.push_back(c->gameObject().Name());
        return out;
    }
};

TEST_F(Physics2DOverlapTest, CircleQueryFiltersByLayerAndKeepsCreationOrder) {
    struct Case {
        Vector2 centre;
        float radius;
        int mask;
        std::vector<std::string> expected;
    };
    // Radius 1.2 reaches b1's edge at x = 1 and c2's at -0.5. The default mask then drops c2,
    // which is on layer 2, but keeps the trigger b1. Above b1, whose top is at 0.5, a circle at
    // 0.6 ends at 0.55 and misses, while one at 0.54 ends at 0.49 and touches. Radius 0 acts as a
    // point.
    const std::vector<Case> cases = {
        {{0, 0}, 0.1f, Physics2D::AllLayers, {"c1", "c0"}},
        {{0, 0}, 1.2f, Physics2D::AllLayers, {"c1", "b1", "c2", "c0"}},
        {{0, 0}, 1.2f, Physics2D::DefaultRaycastLayers, {"c1", "b1", "c0"}},
        {{0, 0}, 1.2f, (1 << 1) | (1 << 3), {"b1", "c0"}},
        {{0, 0}, 1.2f, 0, {}},
        {{1.5f, 0.6f}, 0.05f, Physics2D::AllLayers, {}},  // just above the box
        {{1.5f, 0.54f}, 0.05f, Physics2D::AllLayers, {"b1"}},
        {{10, 10}, 0, Physics2D::AllLayers, {"far"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Names(Physics2D::OverlapCircleAll(c.centre, c.radius, c.mask)), c.expected)
            << c.centre.x << "," << c.centre.y << " r " << c.radius << " mask " << c.mask;
}

TEST_F(Physics2DOverlapTest, PointQueryFiltersByLayerAndKeepsCreationOrder) {
    struct Case {
        Vector2 point;
        int mask;
        std::vector<std::string> expected;
    };
    // The point at x = 0.1 is 0.1 from the centres of both c1 and c0. At -1.3 only c2 holds it, so
    // the default mask leaves nothing. The last b1 rows test just inside its corner and 0.1 past
    // its right edge.
    const std::vector<Case> cases = {
        {{0.1f, 0}, Physics2D::AllLayers, {"c1", "c0"}},
        {{0.1f, 0}, 1 << 3, {"c0"}},
        {{-1.3f, 0}, Physics2D::AllLayers, {"c2"}},
        {{-1.3f, 0}, Physics2D::DefaultRaycastLayers, {}},
        {{1.9f, 0.4f}, Physics2D::AllLayers, {"b1"}},
        {{2.1f, 0}, Physics2D::AllLayers, {}},
        {{5, 5}, Physics2D::AllLayers, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Names(Physics2D::OverlapPointAll(c.point, c.mask)), c.expected)
            << c.point.x << "," << c.point.y << " mask " << c.mask;
}

TEST_F(Physics2DOverlapTest, AreaQueryTakesTheCornersInEitherOrder) {
    struct Case {
        Vector2 a, b;
        int mask;
        std::vector<std::string> expected;
    };
    // The first row gives the maximum corner first; the query sorts each axis into x 1.8 to 2.5
    // and y -1 to 1, which meets b1. Equal corners make an area of zero size, which the world
    // widens to its smallest extent before testing.
    const std::vector<Case> cases = {
        {{2.5f, 1}, {1.8f, -1}, Physics2D::AllLayers, {"b1"}},
        {{-0.2f, -0.2f}, {0.2f, 0.2f}, Physics2D::DefaultRaycastLayers, {"c1", "c0"}},
        {{-1.2f, -0.1f}, {-0.8f, 0.1f}, Physics2D::DefaultRaycastLayers, {}},
        {{-1.2f, -0.1f}, {-0.8f, 0.1f}, Physics2D::AllLayers, {"c2"}},
        {{10, 10}, {10, 10}, Physics2D::AllLayers, {"far"}},  // a point
        {{3, 3}, {4, 4}, Physics2D::AllLayers, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Names(Physics2D::OverlapAreaAll(c.a, c.b, c.mask)), c.expected)
            << c.a.x << "," << c.a.y << " to " << c.b.x << "," << c.b.y << " mask " << c.mask;
}

TEST_F(Physics2DOverlapTest, QueriesSeeTheTransformNowAndSkipSwitchedOffColliders) {
    // The unit box now covers y from -0.8 to 0.2 and so holds the origin. c1 and c0 would hold it
    // too, but one is disabled as a component and the other through its object.
    GameObject::Find("far")->transform().SetPosition({0, -0.3f, 0});
    GameObject::Find("c1")->GetComponent<Collider2D>()->SetEnabled(false);
    GameObject::Find("c0")->SetActive(false);
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0}, Physics2D::AllLayers)), (std::vector<std::string>{"far"}));
    auto* circle = GameObject::Find("c2")->GetComponent<CircleCollider2D>();
    // A shape change counts as well as a move: from its centre at x = -1, c2 now reaches -3 and
    // covers the point at -2.9.
    circle->radius = 2;
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({-2.9f, 0}, Physics2D::AllLayers)), (std::vector<std::string>{"c2"}));
}

TEST_F(Physics2DTest, EachRuntimeHasItsOwnWorld) {
    auto* a = GameObject::Create("a")->AddComponent<CircleCollider2D>();
    auto* b = GameObject::Create("b")->AddComponent<CircleCollider2D>();
    Physics2D::IgnoreCollision(*a, *b);
    {
        // The inner runtime is the current one while it lives. It has no world until x is enabled,
        // so the first two checks also cover the answers given without one.
        Runtime inner;
        EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}, Physics2D::AllLayers).empty());
        EXPECT_EQ(Physics2D::IgnoredPairCount(), 0u);
        GameObject::Create("x")->AddComponent<CircleCollider2D>();
        EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}, Physics2D::AllLayers).size(), 1u);
    }
    // With the inner runtime gone the outer one is current again, its two colliders and its
    // ignored pair untouched.
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}, Physics2D::AllLayers).size(), 2u);
    EXPECT_EQ(Physics2D::IgnoredPairCount(), 1u);
}

}  // namespace
