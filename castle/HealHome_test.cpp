#include "castle/HealHome.h"

#include "battle/AiBehavior.h"
#include "battle/AiStateIdle.h"
#include "battle/AiStatePatrol.h"
#include "battle/DamageTaker.h"
#include "castle/HealHomeView.h"
#include "heroes/HeroView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 0.01f;

// A heal home of two homes and heroes with just what it reads: hit points,
// an index, a body and an idle/patrol AI.
class HealHomeTest : public ::testing::Test {
protected:
    HealHomeTest() {
        Engine::Log::SetEcho(false);
        rt.RegisterScene("S", [](Engine::Scene&) {});
        rt.LoadSceneNow("S");
        home = HealHome::Create({0, 0, 0}, 2);
    }
    ~HealHomeTest() override { rt.Shutdown(); }

    Engine::GameObject* Hero(int hp, int index = 0) {
        Engine::GameObject* go = Engine::GameObject::Create("Hero");
        auto* taker = go->AddComponent<DamageTaker>();
        taker->hitpoints = 100;
        taker->currentHitpoints = hp;
        go->AddComponent<HeroView>()->Index = index;
        go->AddComponent<Engine::CircleCollider2D>();
        auto* ai = go->AddComponent<AiBehavior>();
        ai->defaultState = go->AddComponent<AiStateIdle>();
        go->AddComponent<AiStatePatrol>();
        rt.Step(kFrame);  // the AI starts
        return go;
    }
    static int Hp(Engine::GameObject* hero) { return hero->GetComponent<DamageTaker>()->currentHitpoints; }
    void Enter(Engine::GameObject* hero) { home->OnTriggerEnter2D(*hero->GetComponent<Engine::Collider2D>()); }
    // Steps until the hero is out (or `limit` seconds) and gives the time taken.
    float UntilOut(Engine::GameObject* hero, float limit) {
        float t = 0;
        for (; t < limit && !hero->activeSelf(); t += kFrame) rt.Step(kFrame);
        return t;
    }
    HealHomeView* View(int k) { return home->homes[static_cast<size_t>(k)]->GetComponent<HealHomeView>(); }

    Engine::Runtime rt;
    HealHome* home = nullptr;
};

TEST_F(HealHomeTest, StayAndTickFollowTheMissingShare) {
    struct Case {
        int hp;
        float delay;
        int perTick;
    };
    // 40/100: R(60 / 12 x 0.5) = R(2.5) rounds to the even 2.
    for (const Case& c : {Case{40, 12, 2}, Case{50, 10, 2}, Case{70, 6, 2}, Case{90, 2, 2}, Case{100, 0, 0}}) {
        SCOPED_TRACE(c.hp);
        const float delay = HealHome::Delay(c.hp, 100);
        EXPECT_NEAR(delay, c.delay, 1e-4f);
        EXPECT_EQ(HealHome::PerTick(c.hp, 100, delay), c.perTick);
    }
    EXPECT_EQ(HealHome::Delay(0, 0), 0);  // a unit without hit points has no stay
}

TEST_F(HealHomeTest, AHurtHeroRestsInAHomeInTicksThenIsToppedUpAndPatrols) {
    Engine::GameObject* hero = Hero(40, 3);
    Enter(hero);
    EXPECT_FALSE(hero->activeSelf());
    HealHomeView* view = View(0);
    EXPECT_EQ(view->Hero.Get(), hero);
    EXPECT_TRUE(view->button->activeSelf());
    EXPECT_EQ(view->image->sprite, "heads/adv/4");
    EXPECT_FLOAT_EQ(view->Hp->fillAmount(), 0.4f);
    EXPECT_EQ(home->FindFreeHome(), 1);
    Enter(hero);  // still inside: not taken in twice
    EXPECT_EQ(home->go.size(), 1u);

    // 24 ticks of 2 in 12 s, then the top-up of 12 on the last.
    for (float t = 0; t < 11.9f; t += kFrame) rt.Step(kFrame);
    EXPECT_EQ(Hp(hero), 40 + 23 * 2);
    EXPECT_FALSE(hero->activeSelf());
    const float rest = UntilOut(hero, 1);
    EXPECT_LT(rest, 0.5f);  // each wait ends on the frame after it is due
    EXPECT_TRUE(hero->activeSelf());
    EXPECT_EQ(Hp(hero), 100);
    EXPECT_EQ(view->Hero.Get(), nullptr);
    EXPECT_FALSE(view->button->activeSelf());
    EXPECT_TRUE(home->go.empty());
    EXPECT_EQ(home->FindFreeHome(), 0);
    EXPECT_EQ(hero->GetComponent<AiBehavior>()->currentState.Get(), hero->GetComponent<AiStatePatrol>());
}

TEST_F(HealHomeTest, TheMoveFasterBonusHalvesTheStay) {
    HealHome::HpHealMult = 2;
    Engine::GameObject* hero = Hero(40);
    Enter(hero);
    const float stay = UntilOut(hero, 20);
    EXPECT_NEAR(stay, 6, 0.3f);  // 24 ticks of 0.25 s, each ending on a frame
    EXPECT_EQ(Hp(hero), 100);
    HealHome::HpHealMult = 1;
}

TEST_F(HealHomeTest, HealthyHeroesWalkThroughAndAFullHomeLeavesTheRestWaiting) {
    Engine::GameObject* healthy = Hero(100);
    Enter(healthy);
    EXPECT_TRUE(healthy->activeSelf());
    EXPECT_TRUE(home->go.empty());

    Engine::GameObject* a = Hero(50);
    Engine::GameObject* b = Hero(50);
    Engine::GameObject* c = Hero(50);
    Enter(a);
    Enter(b);
    Enter(c);
    EXPECT_EQ(home->FindFreeHome(), -1);
    EXPECT_TRUE(c->activeSelf());  // no home free: it stays outside
    EXPECT_EQ(home->go.size(), 2u);
    UntilOut(a, 11);
    EXPECT_FALSE(c->activeSelf());  // taken in by the home that freed
}

TEST_F(HealHomeTest, ReviveSendsTheLatestHeroOutHealed) {
    home->Revive();  // nobody inside: nothing happens
    EXPECT_TRUE(home->go.empty());

    Engine::GameObject* first = Hero(50);
    Engine::GameObject* last = Hero(20);
    Enter(first);
    Enter(last);
    home->Revive();
    EXPECT_EQ(Hp(last), 100);
    for (float t = 0; t < 0.6f; t += kFrame) rt.Step(kFrame);  // released at its next tick
    EXPECT_TRUE(last->activeSelf());
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(home->go.size(), 1u);
}

}  // namespace
