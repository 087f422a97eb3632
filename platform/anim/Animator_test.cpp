/*
 * Checks the animator against a small controller parsed from text, and the registry's reporting of
 * missing names. The fixture registers that controller, attaches an animator and a listener to one
 * object, and the tests step time by hand and compare state, time and received messages. One test
 * goes through Runtime frames instead, and the last loads an authored controller from the data
 * files.
 */
#include "platform/anim/Animator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

constexpr const char* kCsv =
    "kind,state,length,loop,next,param,method,arg\n"
    "state,Open,0.5,0,Idle,,,\n"
    "state,Idle,1,1,,,,\n"
    "state,Close,0.25,0,,,,\n"
    "state,Flash,0.4,0,Idle,,,\n"
    "trigger,*,,,Close,close,,\n"
    "bool,Idle,,,Flash,flash,,1\n"
    "event,Open,0.2,,,,OnOpened,\n"
    "event,Flash,0.1,,,,OnHit,3\n"
    "event,Idle,0,,,,OnIdleLoop,\n"
    "weird,row\n";

// Records messages as text, so an int argument shows up as in "OnHit(3)".
class Listener : public Component {
public:
    std::vector<std::string> got;
    void OnMessage(std::string_view name, const std::any& arg) override {
        std::string s(name);
        if (auto* i = std::any_cast<int>(&arg)) s += "(" + std::to_string(*i) + ")";
        got.push_back(s);
    }
};

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        // Must come before the animator is added, since its constructor looks the controller up by
        // name.
        AnimatorController::Register(AnimatorController::Parse("TestWindow", kCsv, "test.csv"));
        anim = go->AddComponent<Animator>("TestWindow");
        listener = go->AddComponent<Listener>();
    }
    // Members are initialised in declaration order, so the Runtime exists before the object is
    // created.
    Runtime rt;
    GameObject* go = GameObject::Create("window");
    Animator* anim = nullptr;
    Listener* listener = nullptr;
};

TEST_F(AnimatorTest, EntersTheFirstStateAndFollowsNextWhenAPlayEnds) {
    EXPECT_EQ(anim->CurrentStateName(), "Open");
    EXPECT_FLOAT_EQ(anim->CurrentStateLength(), 0.5f);
    anim->Advance(0.3f);
    EXPECT_EQ(listener->got, (std::vector<std::string>{"OnOpened"}));
    // 0.6 s in total passes the 0.5 s length of Open and leaves 0.1 s for Idle, whose event at
    // time 0 fires on entry.
    anim->Advance(0.3f);
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
    EXPECT_NEAR(anim->StateTime(), 0.1f, 1e-5f);
    EXPECT_EQ(listener->got.back(), "OnIdleLoop");
}

TEST_F(AnimatorTest, PlayStartsAStateFromItsStartAtOnce) {
    anim->Advance(0.7f);
    anim->Play("Close");
    EXPECT_EQ(anim->CurrentStateName(), "Close");
    EXPECT_FLOAT_EQ(anim->StateTime(), 0.f);
    EXPECT_FLOAT_EQ(anim->CurrentStateLength(0), 0.25f);
    // Time is held at the length of 0.25, hence a normalized time of 1.
    anim->Advance(1.f);  // no next: stays at its end
    EXPECT_TRUE(anim->IsInState("Close"));
    EXPECT_FLOAT_EQ(anim->NormalizedTime(), 1.f);
}

TEST_F(AnimatorTest, TriggersAndBoolsDriveTransitions) {
    anim->Advance(0.6f);  // Idle
    anim->SetBool("flash", true);
    // The transition comes first, so Flash gets the full 0.2 s and passes its event at 0.1.
    anim->Advance(0.2f);
    EXPECT_EQ(anim->CurrentStateName(), "Flash");
    EXPECT_EQ(listener->got.back(), "OnHit(3)");
    anim->SetBool("flash", false);
    anim->SetTrigger("close");
    anim->Advance(0.01f);
    EXPECT_EQ(anim->CurrentStateName(), "Close");
    anim->SetTrigger("close");  // any-state transition never re-enters the same state
    anim->Advance(0.01f);
    // 0.01 s from each step; entering Close again would have left only 0.01.
    EXPECT_NEAR(anim->StateTime(), 0.02f, 1e-5f);
}

TEST_F(AnimatorTest, RuntimeFramesAdvanceIt) {
    rt.Step(0.3f);
    rt.Step(0.3f);
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
}

TEST(AnimatorData, UnknownStatesAndControllersAreReportedOnce) {
    Runtime rt;
    LogCapture cap;
    auto* go = GameObject::Create("w");
    auto* none = go->AddComponent<Animator>("NoSuchController");
    // This second lookup finds the name among the missing ones, so the error count stays at 1.
    auto* again = go->AddComponent<Animator>("NoSuchController");
    EXPECT_FALSE(none->HasController());
    EXPECT_FALSE(again->HasController());
    EXPECT_EQ(cap.Count(LogLevel::Error, "Animator controller not found: NoSuchController"), 1);
    // Without a controller Play returns before it could log a missing state.
    none->Play("Open");
    EXPECT_FLOAT_EQ(none->CurrentStateLength(), 0.f);

    AnimatorController::Register(AnimatorController::Parse("Bad", kCsv, "bad.csv"));
    EXPECT_EQ(cap.CountContaining("bad.csv:11: unknown row kind"), 1);
    auto* a = go->AddComponent<Animator>("Bad");
    a->Play("Missing");
    a->Play("Missing");
    EXPECT_EQ(cap.Count(LogLevel::Warning, "Animator state not found: Missing"), 1);
    EXPECT_EQ(a->CurrentStateName(), "Open");
}

TEST(AnimatorData, AuthoredWindowControllerLoadsFromData) {
    // Relies only on state names and a positive length, so the authored timings can change freely.
    auto c = AnimatorController::Get("Window");
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->Find("Open"), nullptr);
    ASSERT_NE(c->Find("Close"), nullptr);
    EXPECT_GT(c->Find("Close")->length, 0.f);
}

}  // namespace
