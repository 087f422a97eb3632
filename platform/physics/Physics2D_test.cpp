#include "platform/physics/Physics2D.h"

#include "platform/core/Runtime.h"
#include "platform/physics/Collider2D.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class Physics2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        Physics2D::Reset();
        rt.RegisterScene("S", [](Scene&) {});
        rt.LoadSceneNow("S");
    }
    Runtime rt;
};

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
    Object::DestroyImmediate(&b->gameObject());
    EXPECT_EQ(Physics2D::IgnoredPairCount(), 0u);
}

TEST_F(Physics2DTest, BoundsFollowTheTransform) {
    auto* go = GameObject::Create("box");
    go->transform().SetPosition({10, 20, 0});
    go->transform().SetLocalScale({2, 1, 1});
    auto* box = go->AddComponent<BoxCollider2D>();
    box->size = {1, 4};
    EXPECT_EQ(box->bounds(), (Rect{9, 18, 2, 4}));
    go->transform().SetRotation(90);
    const Rect turned = box->bounds();
    EXPECT_NEAR(turned.w, 4, 1e-4);
    EXPECT_NEAR(turned.h, 2, 1e-4);
    auto* circle = GameObject::Create("c")->AddComponent<CircleCollider2D>();
    circle->radius = 1.5f;
    EXPECT_EQ(circle->bounds(), (Rect{-1.5f, -1.5f, 3, 3}));
}

}  // namespace
