/*
 * Runs routines on a component through a real Runtime and checks in which frame each part of their
 * bodies executes. Most bodies append to a shared trace or bump a counter, and Frames advances the
 * clock between checks. Covered are scaled and unscaled waits, conditions, nesting, and the ways a
 * routine is stopped with or without its owner.
 */
#include "platform/core/Routine.h"

#include "platform/core/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

struct Host : Component {};

class RoutineTest : public ::testing::Test {
protected:
    // Declared before host, as members initialise in this order and the runtime must exist when
    // host's object is created.
    Runtime rt;
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<std::string> trace;

    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) rt.Step(dt);
    }
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenWaitsScaledSeconds) {
    // State is passed as parameters, not captures: the coroutine frame keeps its parameters, while
    // the closure is a temporary that is gone by the time the routine resumes.
    host->StartCoroutine([](std::vector<std::string>& t) -> Routine {
        t.push_back("begin");
        co_await WaitForSeconds{0.25f};
        t.push_back("after");
    }(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"begin"}));
    // Two frames reach 0.2 seconds, short of 0.25; the third reaches 0.3.
    Frames(2);
    EXPECT_EQ(trace.size(), 1u);
    Frames(1);
    EXPECT_EQ(trace.back(), "after");
    EXPECT_EQ(rt.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsButNotUnscaledOnes) {
    host->StartCoroutine([](std::vector<std::string>& t) -> Routine {
        co_await WaitForSeconds{0.2f};
        t.push_back("scaled");
    }(trace));
    host->StartCoroutine([](std::vector<std::string>& t) -> Routine {
        co_await WaitForSecondsRealtime{0.2f};
        t.push_back("unscaled");
    }(trace));
    Time::SetTimeScale(0);
    // Unscaled time reaches 0.5 here while scaled time stands still, so only the second routine
    // gets past its 0.2 seconds.
    Frames(5);
    EXPECT_EQ(trace, (std::vector<std::string>{"unscaled"}));
    Time::SetTimeScale(1);
    Frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"unscaled", "scaled"}));
}

TEST_F(RoutineTest, NextFrameWaitUntilAndNestedRoutines) {
    bool flag = false;
    auto inner = [](std::vector<std::string>& t) -> Routine {
        t.push_back("inner");
        co_await NextFrame{};
        t.push_back("inner-done");
    };
    host->StartCoroutine([](std::vector<std::string>& t, bool& f, auto innerFn) -> Routine {
        co_await NextFrame{};
        t.push_back("frame");
        co_await WaitUntil{[&f] { return f; }};
        t.push_back("until");
        co_await innerFn(t);
        t.push_back("outer-done");
    }(trace, flag, inner));
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"frame"}));
    Frames(3);
    EXPECT_EQ(trace.size(), 1u);
    flag = true;
    // One resume covers both entries: the condition holds, and the inner routine then starts at
    // once without waiting for another frame.
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"frame", "until", "inner"}));
    // The inner routine ends and the outer one finishes within the same step.
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"frame", "until", "inner", "inner-done", "outer-done"}));
}

TEST_F(RoutineTest, StoppedWhenOwnerIsDisabledOrDestroyed) {
    auto forever = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame{};
        }
    };
    int a = 0, b = 0;
    host->StartCoroutine(forever(a));
    Host* other = GameObject::Create("other")->AddComponent<Host>();
    other->StartCoroutine(forever(b));
    Frames(2);
    // One count from the immediate start and one from each of the two frames.
    EXPECT_EQ(a, 3);
    host->SetEnabled(false);
    Object::Destroy(&other->gameObject());
    Frames(3);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 4);  // ran in the frame it was destroyed in
    EXPECT_EQ(rt.RunningRoutineCount(), 0u);
    // Re-enabling does not resume; a routine on a disabled owner does not start.
    host->SetEnabled(true);
    host->gameObject().SetActive(false);
    EXPECT_FALSE(host->StartCoroutine(forever(a)));
}

TEST_F(RoutineTest, RoutineThatDisablesItsOwnerEndsCleanly) {
    int steps = 0;
    host->StartCoroutine([](Host* h, int& n) -> Routine {
        co_await NextFrame{};
        ++n;
        // This runs inside the routine's own resume, and a coroutine may only be destroyed while
        // suspended, so the stop has to wait until the next co_await. The second increment is then
        // never reached.
        h->gameObject().SetActive(false);
        co_await NextFrame{};
        ++n;
    }(host, steps));
    Frames(4);
    EXPECT_EQ(steps, 1);
}

// Starts a routine from its Awake, as later creation hooks will.
struct AwakeStarter : Component {
    std::vector<std::string>* trace = nullptr;
    RoutineHandle handle;
    void Awake() override {
        handle = StartCoroutine([](std::vector<std::string>& t) -> Routine {
            t.push_back("begin");
            co_await NextFrame{};
            t.push_back("next frame");
        }(*trace));
    }
};

TEST_F(RoutineTest, ARoutineStartedInAwakeRuns) {
    GameObject* go = GameObject::Create("starter");
    // Inactive while the component is added, so that Awake is held back until SetActive(true),
    // after trace has been set; Awake dereferences that pointer.
    go->SetActive(false);
    auto* starter = go->AddComponent<AwakeStarter>();
    starter->trace = &trace;
    go->SetActive(true);
    EXPECT_TRUE(starter->handle);
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"begin", "next frame"}));
}

TEST_F(RoutineTest, StopCoroutineByHandle) {
    int n = 0;
    auto handle = host->StartCoroutine([](int& c) -> Routine {
        for (;;) {
            co_await NextFrame{};
            ++c;
        }
    }(n));
    // The wait comes before the increment, so starting adds nothing and two frames give 2.
    Frames(2);
    host->StopCoroutine(handle);
    Frames(2);
    EXPECT_EQ(n, 2);
}

}  // namespace
