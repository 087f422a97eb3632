// The projectile components: arrival, hits, a target lost in flight, and the
// bolt's damage on its way.
#include "battle/BulletArrow.h"
#include "battle/BulletBold.h"
#include "battle/DamageTaker.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider2D.h"

#include <gtest/gtest.h>

namespace {

using Engine::GameObject;
using Engine::Ref;

constexpr float kStep = 0.02f;

// Gives each test its own Runtime with an empty scene loaded, since the units and shots are real
// game objects.
class BulletTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEcho(false);
        // Equal to the frame step passed to rt.Step, so flights advance in the same 0.02 s
        // increments that Run counts.
        rt.time().fixedDeltaTime = kStep;
        rt.RegisterScene("S", [](Engine::Scene&) {});
        rt.LoadSceneNow("S");
    }
    // Full health of 100 lets the remaining hitpoints be read directly as damage taken; the
    // collider is what a bolt's trigger meets.
    DamageTaker* Unit(const char* name, Engine::Vector2 at, const char* tag = "Defender") {
        GameObject* go = GameObject::Create(name);
        go->SetTag(tag);
        go->transform().SetPosition({at.x, at.y, 0});
        go->AddComponent<Engine::CircleCollider2D>()->radius = 0.3f;
        auto* taker = go->AddComponent<DamageTaker>();
        taker->SetMaxHp(100);
        taker->SetCurrentHp(100);
        return taker;
    }
    // Adds T last, so the renderer is already there when Awake looks for it. The bolt needs a
    // trigger collider for its damage; the arrow gets an inactive child that arrival switches on.
    template <class T>
    T* Shot(Engine::Vector2 from) {
        GameObject* go = GameObject::Create("Shot");
        go->transform().SetPosition({from.x, from.y, 0});
        go->AddComponent<Engine::SpriteRenderer>();
        if constexpr (std::is_same_v<T, BulletBold>) {
            auto* c = go->AddComponent<Engine::CircleCollider2D>();
            c->radius = 0.1f;
            c->isTrigger = true;
        } else {
            GameObject::Create("Impact", &go->transform())->SetActive(false);
        }
        return go->AddComponent<T>();
    }
    // Takes whole steps, so slightly more than the given time may pass.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kStep) rt.Step(kStep);
    }
    Engine::Runtime rt;
};

TEST_F(BulletTest, ArrowHitsOnArrivalThenLiesStillUntilItsLifeEnds) {
    DamageTaker* target = Unit("Target", {3, 0});
    BulletArrow* arrow = Shot<BulletArrow>({0, 0});
    arrow->SetDamage(7);
    arrow->Fire(&target->gameObject());
    EXPECT_FALSE(arrow->sprite->visible);
    rt.Step(kStep);
    EXPECT_TRUE(arrow->sprite->visible);
    // Three units take about 0.87 s, from (3 + 0.5t) * t = 3, so the arrow has landed well within
    // this time.
    Run(1.2f);
    EXPECT_TRUE(arrow->hit);
    EXPECT_EQ(target->currentHitpoints, 93);
    EXPECT_TRUE(arrow->transform().Children().front()->activeSelf());
    const Engine::Vector3 rest = arrow->transform().position();
    Ref<GameObject> handle(&arrow->gameObject());
    // Ends about 2.7 s after Fire, still inside the life time of 3 s, so a second hit or a drift
    // would show here.
    Run(1.5f);
    EXPECT_FLOAT_EQ(arrow->transform().position().x, rest.x);
    EXPECT_EQ(target->currentHitpoints, 93);  // one hit only
    Run(0.5f);
    EXPECT_FALSE(handle);  // three seconds after Fire
}

TEST_F(BulletTest, ArrowWithoutTargetOrWithAreaOnlyDealsNoDamage) {
    DamageTaker* target = Unit("Target", {3, 0});
    BulletArrow* lost = Shot<BulletArrow>({0, 0});
    lost->Fire(&target->gameObject());
    // About 0.95 of the 3 units are flown by now, so the target is lost in mid-flight.
    Run(0.3f);
    // Saved before the target is destroyed, since the arrow still has to land there.
    const Engine::Vector3 aim = target->transform().position();
    Engine::Object::Destroy(&target->gameObject());
    Run(1.5f);
    EXPECT_FALSE(lost->hit);
    EXPECT_NEAR(lost->transform().position().x, aim.x, 1e-3f);
    EXPECT_TRUE(lost->transform().Children().front()->activeSelf());

    DamageTaker* other = Unit("Other", {0, 2});
    BulletArrow* aoe = Shot<BulletArrow>({0, 0});
    aoe->aoeDamageOnly = true;
    aoe->SetDamage(5);
    aoe->Fire(&other->gameObject());
    Run(1);
    // hit records arrival at a live target even when aoeDamageOnly withholds the damage.
    EXPECT_TRUE(aoe->hit);
    EXPECT_EQ(other->currentHitpoints, 100);
}

TEST_F(BulletTest, BoltDamagesAllowedUnitsOnItsWayAndVanishesBeyondItsTarget) {
    DamageTaker* near = Unit("Near", {1.5f, 0});
    DamageTaker* hero = Unit("Hero", {2.2f, 0}, "Enemy");
    DamageTaker* target = Unit("Target", {3, 0});
    BulletBold* bolt = Shot<BulletBold>({0, 0});
    bolt->tags = {"Defender"};
    // Without the arc the bolt stays on the x axis, through the centres of all three colliders.
    bolt->ballisticOffset = 0;
    bolt->SetDamage(4);
    bolt->Fire(&target->gameObject());
    EXPECT_FLOAT_EQ(bolt->Flight().aimPoint.x, 3.9f);  // 30% past the target
    Ref<GameObject> handle(&bolt->gameObject());
    // The bolt covers 3.9 units in about 1.1 s, so its end within 2 s comes from arrival and not
    // from the 3 s life time.
    Run(2);
    EXPECT_FALSE(handle);
    EXPECT_EQ(near->currentHitpoints, 96);
    EXPECT_EQ(target->currentHitpoints, 96);
    EXPECT_EQ(hero->currentHitpoints, 100);
}

}  // namespace
