/*
 * Drives a plain monster through its timed effects and reads the outcome from mover speed,
 * component enabled flags and hit points. The fixture builds the unit and settles it for one step,
 * and each test then adds effects and advances time with Steps. The expected speeds rest on a base
 * of 1, multiplied by one plus each live modifier. Step counts are chosen to land well past one
 * end time and short of the next, so a check doesn't hang on the exact step of expiry. The last
 * test leaves effects aside and covers area damage carried by a projectile.
 */
#include "battle/EffectControl.h"

#include "battle/AiBehavior.h"
#include "battle/AiTriggerAlone.h"
#include "battle/AloneSpeedUp.h"
#include "battle/AoeDamage.h"
#include "battle/BattleTestScene.h"
#include "battle/DamageTaker.h"
#include "battle/IBullet.h"
#include "battle/NavAgent.h"
#include "platform/physics/Collider2D.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class EffectTest : public BattleTestScene {
protected:
    void SetUp() override {
        BattleTestScene::SetUp();
        unit = Unit(UnitTemplates::PlainMonsterSpec(), {0, 0});
        effects = unit->GetComponent<EffectControl>();
        mover = unit->GetComponent<NavAgent>();
        Steps(1);
    }
    GameObject* unit = nullptr;
    EffectControl* effects = nullptr;
    NavAgent* mover = nullptr;
};

// Both entries live gives (1 + 1) * (1 + 0.5) = 3. Once the 0.5 s entry has gone, 1.5 is left, and
// the effect counts as active until its last modifier ends.
TEST_F(EffectTest, SpeedModifiersMultiplyAndExpireOneByOne) {
    effects->AddEffect("Speed", 1, 0.5f);
    effects->AddEffect("Speed", 0.5f, 1.0f);
    EXPECT_FLOAT_EQ(mover->speed, 3.0f);
    Steps(30);
    EXPECT_FLOAT_EQ(mover->speed, 1.5f);
    EXPECT_TRUE(effects->HasActiveEffect("Speed"));
    Steps(30);
    EXPECT_FLOAT_EQ(mover->speed, 1.0f);
    EXPECT_FALSE(effects->HasActiveEffect("Speed"));
}

TEST_F(EffectTest, ARepeatedModifierExtendsItsEntryWithoutAHandlerCall) {
    effects->AddEffect("Speed", 1, 0.5f);
    effects->AddEffect("Speed", 1, 1.0f);
    // The shorter 0.1 s request must not pull the end back from 1.0 s. The speed also stays at 2
    // rather than 8, since the three calls share one entry.
    effects->AddEffect("Speed", 1, 0.1f);
    EXPECT_FLOAT_EQ(mover->speed, 2.0f);
    Steps(35);
    EXPECT_FLOAT_EQ(mover->speed, 2.0f);
    Steps(30);
    EXPECT_FLOAT_EQ(mover->speed, 1.0f);
    effects->AddConstantEffect("Speed", 2);
    effects->AddEffect("Speed", 2, 0.1f);  // never stays never
    Steps(20);
    EXPECT_FLOAT_EQ(mover->speed, 3.0f);
    EXPECT_TRUE(effects->RemoveConstantEffect("Speed", 2));
    // No entry holds the value 7, so nothing is removed and the result is false.
    EXPECT_FALSE(effects->RemoveConstantEffect("Speed", 7));
    Steps(2);
    EXPECT_FLOAT_EQ(mover->speed, 1.0f);
}

// The stuns use different modifier values, 1 and 2, because equal values would merge into one
// entry and no overlap would be tested. After the first 30 steps only the longer stun is left, and
// it alone must keep both components off.
TEST_F(EffectTest, OverlappingStunsHoldUntilTheLaterEndsAndResumeTheState) {
    auto* host = unit->GetComponent<AiBehavior>();
    AiState* before = host->currentState.Get();
    effects->AddEffect("Stun", 1, 0.4f);
    effects->AddEffect("Stun", 2, 1.0f);
    EXPECT_FALSE(host->enabled());
    EXPECT_FALSE(mover->enabled());
    Steps(30);
    EXPECT_FALSE(host->enabled());
    Steps(25);
    EXPECT_TRUE(host->enabled());
    EXPECT_TRUE(mover->enabled());
    // The same state object must come back enabled, which shows that the stun pauses the behavior
    // rather than restarting it.
    EXPECT_EQ(host->currentState.Get(), before);
    EXPECT_TRUE(before->enabled());
}

TEST_F(EffectTest, UnknownEffectIsRefused) {
    LogCapture log;
    effects->AddEffect("Freeze", 1, 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Unknown effect - Freeze"), 1);
    EXPECT_TRUE(effects->effectList.empty());
}

TEST_F(EffectTest, LoneUnitRunsThreeTimesAsFastUntilSomebodyTouchesItsDetector) {
    GameObject* detector = GameObject::Create("Alone", &unit->transform());
    detector->AddComponent<CircleCollider2D>()->isTrigger = true;
    auto* alone = detector->AddComponent<AiTriggerAlone>();
    auto* speedUp = unit->AddComponent<AloneSpeedUp>();
    alone->receivers = {speedUp};
    alone->tags = {"Enemy"};
    Steps(60);
    EXPECT_FLOAT_EQ(mover->speed, 3.0f);
    // The visitor appears 0.3 from the unit, within reach of the detector, and the bonus must go
    // within three steps. Destroying the visitor lets it return.
    GameObject* visitor = Unit(UnitTemplates::HeroSpec(""), {0.3f, 0}, "hero");
    Steps(3);
    EXPECT_FLOAT_EQ(mover->speed, 1.0f);
    Object::DestroyImmediate(visitor);
    Steps(60);
    EXPECT_FLOAT_EQ(mover->speed, 3.0f);
}

// A projectile stand-in that carries area damage.
class TestShot : public Component, public IBullet {
public:
    int damage = 0;
    void SetDamage(int d) override { damage = d; }
    int GetDamage() const override { return damage; }
    void Fire(GameObject*) override {}
};

TEST_F(EffectTest, AreaDamageIsRoundedUpAndNothingExplodesWhenTheSceneUnloads) {
    auto* taker = unit->GetComponent<DamageTaker>();
    taker->SetCurrentHp(100);
    auto shot = [&] {
        GameObject* go = GameObject::Create("shot");
        go->AddComponent<TestShot>()->damage = 3;
        auto* aoe = go->AddComponent<AoeDamage>();
        aoe->aoeDamageRate = 0.5f;
        aoe->tags = {"Defender"};
        return go;
    };
    Object::Destroy(shot());
    Steps(1);
    EXPECT_EQ(taker->currentHitpoints, 98);  // ceil(1.5)
    // This second shot is left alive so that the scene load is what removes it. The unit is kept
    // across the load so that its hit points can still be read, and an explosion during unloading
    // would take them to 96.
    shot();
    Object::DontDestroyOnLoad(unit);
    rt.LoadScene("T");
    Steps(1);
    EXPECT_EQ(taker->currentHitpoints, 98);
}

}  // namespace
