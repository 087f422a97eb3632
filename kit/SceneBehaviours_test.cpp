/*
 * Steps a real engine runtime by hand and checks what the scene components leave behind: label
 * text and colour, rotations, ignored collider pairs and team relations. Each test builds its
 * objects in an empty scene, and rt.Step then runs their callbacks with a chosen frame time.
 * Fields are therefore set between AddComponent and the first step, before Start reads them. The
 * team checks call static functions directly and need no step.
 */
#include "kit/SceneBehaviours.h"

#include "kit/ExtensionMethods.h"
#include "kit/FPSDisplay.h"
#include "kit/TeamTag.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/TextLabel.h"

#include <gtest/gtest.h>

using namespace WickerTools;
using Engine::GameObject;

namespace {

class SceneBehavioursTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene is empty, so a test sees only the objects it creates itself.
        rt.RegisterScene("S", [](Engine::Scene&) {});
        rt.LoadSceneNow("S");
    }
    Engine::Runtime rt;
};

TEST_F(SceneBehavioursTest, FpsColours) {
    struct Case {
        float frameTime;
        const char* text;
        Engine::Color color;
    };
    const Engine::Color green{0, 1, 0, 1}, yellow{1, 235.f / 255.f, 4.f / 255.f, 1}, red{1, 0, 0, 1};
    // Powers of two are exact in a float, so the frame times add up without rounding and the
    // expected rates are whole numbers.
    const Case cases[] = {{1.f / 64, "64 FPS", green},
                          {1.f / 32, "32 FPS", green},
                          {1.f / 16, "16 FPS", yellow},
                          {1.f / 8, "8 FPS", red}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto* go = GameObject::Create("fps");
        auto* label = go->AddComponent<Engine::TextLabel>();
        go->AddComponent<FPSDisplay>();
        // Frames in half a second: 32, 16, 8 and 4 for the four cases. The loop below runs two
        // more than that.
        const int framesPerInterval = static_cast<int>(0.5f / c.frameTime);
        for (int i = 0; i <= framesPerInterval + 1; ++i) rt.Step(c.frameTime);  // start frame + interval + shown
        EXPECT_EQ(label->text(), c.text);
        EXPECT_EQ(label->color(), c.color);
        // Removes the counter at once, so it does not keep running during the next case.
        Engine::Object::DestroyImmediate(go);
    }
    // The values on both sides of each colour change: 25 is the lowest green rate, 15 the lowest
    // yellow one, and 14 is already red.
    const std::pair<int, Engine::Color> edges[] = {{25, green}, {24, yellow}, {15, yellow}, {14, red}};
    for (const auto& [rate, color] : edges) EXPECT_EQ(FPSDisplay::ColorFor(rate), color) << rate;
}

TEST_F(SceneBehavioursTest, FpsWithoutALabelKeepsItsText) {
    auto* fps = GameObject::Create("fps")->AddComponent<FPSDisplay>();
    // 40 frames of 1/64 second make 0.625 seconds, enough for a measurement to finish.
    for (int i = 0; i < 40; ++i) rt.Step(1.f / 64);
    EXPECT_EQ(fps->PlainText(), "64 FPS");

    auto* instant = GameObject::Create("instant")->AddComponent<FPSDisplay>();
    // With no interval to measure over, the text must still be a plain number, here 0.
    instant->MeasureInterval = 0;
    rt.Step(1.f / 64);
    EXPECT_EQ(instant->PlainText(), "0 FPS");
}

TEST_F(SceneBehavioursTest, RotateFollowsItsClockAndStopsAtZeroSpeed) {
    auto* scaled = GameObject::Create("scaled")->AddComponent<Rotate>();
    scaled->RotateSpeed = {0, 0, 90};
    auto* unscaled = GameObject::Create("unscaled")->AddComponent<Rotate>();
    unscaled->RotateSpeed = {0, 0, 90};
    unscaled->ignoreTimescale = true;
    auto* still = GameObject::Create("still")->AddComponent<Rotate>();
    // One step runs both Start and the first Update: 90 degrees per second for 0.25 seconds gives
    // 22.5. The component left at its default speed is switched off by Start.
    rt.Step(0.25f);  // starts (and the first turn)
    EXPECT_FALSE(still->enabled());
    EXPECT_FLOAT_EQ(scaled->transform().localRotation(), 22.5f);
    // At time scale 0 the scaled clock yields no time, so that object stays at 22.5, while the
    // unscaled one gains another 22.5 and reaches 45.
    Engine::Time::SetTimeScale(0);
    rt.Step(0.25f);
    EXPECT_FLOAT_EQ(scaled->transform().localRotation(), 22.5f);
    EXPECT_FLOAT_EQ(unscaled->transform().localRotation(), 45.f);
}

TEST_F(SceneBehavioursTest, RotateOnStartTurnsOnceWithinItsRange) {
    auto* fixed = GameObject::Create("fixed")->AddComponent<RotateOnStart>();
    fixed->Angles = {0, 0, 30};
    // A fixed seed makes the draws repeatable, so the check for a negative angle below cannot pass
    // on one run and fail on the next.
    Engine::Random::InitState(3);
    std::vector<RotateOnStart*> randoms;
    for (int i = 0; i < 20; ++i) {
        auto* r = GameObject::Create("r")->AddComponent<RotateOnStart>();
        r->Angles = {0, 0, 40};
        r->bRandomBetween = true;
        r->bUseNegativesInRandom = i % 2 == 0;
        randoms.push_back(r);
    }
    rt.Step(0.1f);
    // The second step shows that the turn happens once: if it were applied on every frame, the
    // fixed object would stand at 60 instead of 30.
    rt.Step(0.1f);
    EXPECT_FLOAT_EQ(fixed->transform().localRotation(), 30);
    bool sawNegative = false;
    for (size_t i = 0; i < randoms.size(); ++i) {
        const float z = randoms[i]->transform().localRotation();
        // Even entries were allowed negatives and may lie from -40 to 40; odd ones must stay
        // between 0 and 40.
        const bool negatives = i % 2 == 0;
        EXPECT_TRUE(z <= 40 && z >= (negatives ? -40 : 0)) << z;
        sawNegative |= z < 0;
    }
    // Range checks alone would also pass if the negative flag were ignored, so at least one angle
    // below zero is required.
    EXPECT_TRUE(sawNegative);
}

TEST_F(SceneBehavioursTest, FaceToCameraKeepsFacingTheMainCamera) {
    auto* go = GameObject::Create("sign");
    go->transform().SetRotation(45);
    auto* face = go->AddComponent<FaceToCamera>();
    rt.Step(0.1f);
    EXPECT_FLOAT_EQ(go->transform().rotation(), 45);  // no main camera when enabled
    GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
    // Switching off and on runs OnEnable again, which is when the component looks for the camera;
    // without this it would keep the empty result from before the camera existed.
    face->SetEnabled(false);
    face->SetEnabled(true);
    rt.Step(0.1f);
    EXPECT_FLOAT_EQ(go->transform().rotation(), 0);
}

TEST_F(SceneBehavioursTest, IgnoreCollisionsCoversEveryPairOnce) {
    // Clears ignored pairs held by the physics system, so that the count below covers this test
    // alone.
    Engine::Physics2D::Reset();
    auto* a = GameObject::Create("a")->AddComponent<Engine::CircleCollider2D>();
    auto* b = GameObject::Create("b")->AddComponent<Engine::BoxCollider2D>();
    auto* c = GameObject::Create("c")->AddComponent<Engine::BoxCollider2D>();
    auto* holder = GameObject::Create("holder");
    // Keeps Awake from running inside AddComponent, when the list would still be empty; activating
    // the holder afterwards runs it with the list filled.
    holder->SetActive(false);
    holder->AddComponent<IgnoreCollisions2D>()->IgnoreUs = {a, b, a, nullptr, c};
    holder->SetActive(true);
    // The list leads to five calls, a-b, a-c, b-a, b-c and a-c, which are three different pairs.
    // The pairing of a with itself and those with the null entry are skipped.
    EXPECT_EQ(Engine::Physics2D::IgnoredPairCount(), 3u);
    EXPECT_TRUE(Engine::Physics2D::GetIgnoreCollision(*a, *c));
    EXPECT_TRUE(Engine::Physics2D::GetIgnoreCollision(*b, *c));
}

TEST_F(SceneBehavioursTest, TeamTests) {
    auto tagged = [](int team, int enemy) {
        auto* go = GameObject::Create("unit");
        auto* tag = go->AddComponent<TeamTag>();
        tag->teamId = team;
        tag->enemyId = enemy;
        return go;
    };
    struct Case {
        const char* what;
        int leftTeam, leftEnemy, rightTeam, rightEnemy;
        bool enemy, friendly;
    };
    // An enemy id of 0 makes every other team an enemy, while any other id names the one enemy
    // team. With enemy id 3, team 2 is therefore neither enemy nor friend. Sharing a team id makes
    // units friendly whatever the enemy id says.
    const Case cases[] = {
        {"no enemy id, other team", 1, 0, 2, 0, true, false},
        {"no enemy id, same team", 1, 0, 1, 0, false, true},
        {"enemy id names the right team", 1, 2, 2, 0, true, false},
        {"enemy id names another team", 1, 3, 2, 0, false, false},
        {"same team with enemy id", 1, 2, 1, 0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* left = tagged(c.leftTeam, c.leftEnemy);
        GameObject* right = tagged(c.rightTeam, c.rightEnemy);
        EXPECT_EQ(TeamTagStatics::IsEnemyTeam(left, right), c.enemy);
        // The overload taking the left side's tag must agree with the one taking its object.
        EXPECT_EQ(TeamTagStatics::IsEnemyTeam(left->GetComponent<TeamTag>(), right), c.enemy);
        EXPECT_EQ(TeamTagStatics::IsFriendlyTeam(left, right), c.friendly);
    }
    // Not symmetric: the tag naming team 2 as its enemy is not team 2's enemy.
    GameObject* hunter = tagged(1, 2);
    GameObject* prey = tagged(2, 3);
    EXPECT_TRUE(TeamTagStatics::IsEnemyTeam(hunter, prey));
    EXPECT_FALSE(TeamTagStatics::IsEnemyTeam(prey, hunter));

    GameObject* untagged = GameObject::Create("rock");
    // A missing tag on either side makes both questions false, so an untagged object is neither
    // enemy nor friend.
    EXPECT_FALSE(TeamTagStatics::IsEnemyTeam(hunter, untagged));
    EXPECT_FALSE(TeamTagStatics::IsFriendlyTeam(untagged, hunter));
    // The cast picks the GameObject overload; a bare nullptr would fit the TeamTag one equally
    // well and not compile.
    EXPECT_FALSE(TeamTagStatics::IsEnemyTeam(static_cast<GameObject*>(nullptr), hunter));
    TeamTagStatics::SetTeamTag(untagged, 5);  // no tag: nothing happens

    GameObject* recruit = tagged(0, 0);
    // Taking the team from another object copies both ids, so the recruit also gets the hunter's
    // enemy, team 2.
    TeamTagStatics::SetTeamTag(recruit, hunter);
    EXPECT_EQ(recruit->GetComponent<TeamTag>()->teamId, 1);
    EXPECT_EQ(recruit->GetComponent<TeamTag>()->enemyId, 2);
    TeamTagStatics::SetTeamTag(recruit, 7, 8);
    // Passing a single id changes the team only, so the enemy id 8 set by the call before must
    // survive.
    TeamTagStatics::SetTeamTag(recruit, 9);
    EXPECT_EQ(recruit->GetComponent<TeamTag>()->teamId, 9);
    EXPECT_EQ(recruit->GetComponent<TeamTag>()->enemyId, 8);
}

}  // namespace
