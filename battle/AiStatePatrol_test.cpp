#include "battle/AiStatePatrol.h"

#include "battle/AiBehavior.h"
#include "battle/BattleTestScene.h"
#include "battle/DamageTaker.h"
#include "battle/PatrolHooks.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider2D.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class PatrolTest : public BattleTestScene {
protected:
    void SetUp() override {
        BattleTestScene::SetUp();
        PatrolHooks::Get().home = [] { return Vector2{-5, 0}; };
        PatrolHooks::Get().patrolPoint = [] { return Vector2{5, 5}; };
        hero = Unit(UnitTemplates::HeroSpec("Warrior"), {0, 0}, "hero");
        patrol = hero->GetComponent<AiStatePatrol>();
        host = hero->GetComponent<AiBehavior>();
        Steps(1);
    }
    void TearDown() override {
        PatrolHooks::Reset();
        BattleTestScene::TearDown();
    }
    GameObject* hero = nullptr;
    AiStatePatrol* patrol = nullptr;
    AiBehavior* host = nullptr;
};

TEST_F(PatrolTest, WithoutASlotHurtHeroesGoHomeAndHealthyOnesPatrol) {
    host->ChangeState(patrol);
    EXPECT_EQ(patrol->_slotPosition, Vector2(5, 5));
    EXPECT_FALSE(patrol->IsGoingHome());
    hero->GetComponent<DamageTaker>()->SetCurrentHp(3);
    host->ChangeState(patrol);
    EXPECT_EQ(patrol->_slotPosition, Vector2(-5, 0));
    EXPECT_TRUE(patrol->IsGoingHome());
}

TEST_F(PatrolTest, ReenteringFreesTheSlotAndArrivalGoesIdleWithTheZoneOn) {
    int taken = 0, freed = 0;
    PatrolHooks::Get().takeSlot = [&](GameObject&, bool) {
        ++taken;
        return std::optional<Vector2>(Vector2{0.02f * static_cast<float>(taken), 0});
    };
    PatrolHooks::Get().freeSlot = [&](GameObject&) { ++freed; };
    host->ChangeState(patrol);
    host->ChangeState(patrol);
    EXPECT_EQ(taken, 2);
    EXPECT_EQ(freed, 1);
    EXPECT_FALSE(patrol->_attackCollider->enabled());
    Steps(1);  // within 0.1 of the slot
    EXPECT_EQ(host->currentState->TypeName(), "AiStateIdle");
    EXPECT_TRUE(patrol->_attackCollider->enabled());
    EXPECT_TRUE(patrol->finished);
}

TEST_F(PatrolTest, FacingUsesTheWalkAndANearlyVerticalWalkFacesLeft) {
    struct Case {
        Vector2 direction;
        bool right;
    };
    for (Case c : {Case{{1, 0}, true}, Case{{0.05f, 1}, false}, Case{{0.1f, 1}, false}, Case{{0, 0}, false},
                   Case{{0.5f, 0.5f}, true}}) {
        patrol->SetSpriteDirection(c.direction);
        EXPECT_EQ(hero->transform().localScale().x > 0, c.right) << c.direction.x << "," << c.direction.y;
    }
}

}  // namespace
