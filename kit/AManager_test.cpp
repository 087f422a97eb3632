/*
 * Exercises AManager through three small managers: one counts its Init and teardown calls, one
 * survives scene loads and one publishes itself during Init. The counters are static per type, so
 * the fixture zeroes them before each test and starts a runtime with two empty scenes, A being
 * loaded. Deferred destruction and scene loads take effect when a test steps a frame.
 */
#include "kit/AManager.h"

#include <gtest/gtest.h>

using namespace Engine;
using WickerTools::AManager;

namespace {

struct Counting : AManager<Counting> {
    static inline int inits = 0;
    static inline int destroyed = 0;
    void Init() override { ++inits; }
    void OnDestroyRoutine() override { ++destroyed; }
};

struct Kept : AManager<Kept> {
    bool DontDOnLoad() const override { return true; }
};

struct SelfPublishing : AManager<SelfPublishing> {
    void Init() override { PublishSelf(); }
};

class AManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Counting::inits = Counting::destroyed = 0;
        rt.RegisterScene("A", [](Scene&) {});
        rt.RegisterScene("B", [](Scene&) {});
        rt.LoadSceneNow("A");
    }
    Runtime rt;
};

TEST_F(AManagerTest, FirstInstanceWinsAndSecondDestroysItselfWithError) {
    LogCapture log;
    auto* first = GameObject::Create("one")->AddComponent<Counting>();
    auto* secondGo = GameObject::Create("two");
    secondGo->AddComponent<Counting>();
    Ref<GameObject> second(secondGo);
    // The second Awake finds a live instance, so it skips Init and only asks for its own object to
    // be destroyed.
    EXPECT_EQ(Counting::inits, 1);
    EXPECT_EQ(Counting::I(), first);
    ASSERT_EQ(log.Count(LogLevel::Error, "Two singletons at a time!"), 1);
    // The log context names the object of the surviving instance, not that of the duplicate.
    EXPECT_EQ(log.Entries().back().context, "one");
    rt.Step(0.016f);
    EXPECT_FALSE(second.IsValid());
    EXPECT_EQ(Counting::I(), first);
}

TEST_F(AManagerTest, ReadingICreatesANamedManagerOnce) {
    Counting* made = Counting::I();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().Name(), "Counting");
    // Init runs once while the manager is created; the second I() finds the instance and leaves
    // the count at 1.
    EXPECT_EQ(Counting::inits, 1);
    EXPECT_EQ(Counting::I(), made);
    EXPECT_EQ(Counting::inits, 1);
}

TEST_F(AManagerTest, SceneLoadEndsSceneManagerButKeepsDontDestroyOnLoadOne) {
    Counting::I();
    Kept* kept = Kept::I();
    rt.LoadScene("B");
    rt.Step(0.016f);
    EXPECT_FALSE(Counting::Exist());
    // The count shows that the scene load ran the teardown hook and did not merely clear the
    // reference.
    EXPECT_EQ(Counting::destroyed, 1);
    EXPECT_TRUE(Kept::Exist());
    EXPECT_EQ(Kept::I(), kept);
    // A copy placed in the new scene destroys itself.
    LogCapture log;
    GameObject::Create("copy")->AddComponent<Kept>();
    EXPECT_EQ(log.Count(LogLevel::Error, "Two singletons at a time!"), 1);
    Kept::Destroy(true);
}

TEST_F(AManagerTest, DestroyClearsAtOnceAndTheObjectGoesAtFrameEnd) {
    Counting* m = Counting::I();
    Ref<GameObject> go(&m->gameObject());
    Counting::Destroy(false);
    EXPECT_FALSE(Counting::Exist());
    // The static reference is reset at once, but the object and its teardown hook wait for the end
    // of the frame, so destroyed goes from 0 to 1 across the step.
    EXPECT_TRUE(go.IsValid());
    EXPECT_EQ(Counting::destroyed, 0);
    rt.Step(0.016f);
    EXPECT_FALSE(go.IsValid());
    EXPECT_EQ(Counting::destroyed, 1);
    Counting::Destroy(false);  // nothing live: only clears
}

TEST_F(AManagerTest, InitCompleteHandlersSeeExistOnlyForSelfPublishingManagers) {
    std::vector<bool> seen;
    Delegate<> a([&] { seen.push_back(Counting::Exist()); });
    Delegate<> b([&] { seen.push_back(SelfPublishing::Exist()); });
    Counting::e_onInitComplete += a;
    SelfPublishing::e_onInitComplete += b;
    Counting::I();
    SelfPublishing::I();
    // The event is raised inside InternalInit, before Awake stores the instance, so Counting gives
    // false. SelfPublishing has already stored itself in Init and gives true.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    // The events are static and the handlers capture the local seen, so a handler left subscribed
    // would write to a dead variable at a later Init.
    Counting::e_onInitComplete -= a;
    SelfPublishing::e_onInitComplete -= b;
}

}  // namespace
