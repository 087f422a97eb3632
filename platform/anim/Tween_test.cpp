/*
 * Drives the tween engine through a real Runtime and checks what reaches the transforms, the
 * captured floats and a string log. A test builds tweens, steps the runtime by chosen amounts,
 * then compares values or the order of logged callbacks. Time moves just when a test steps the
 * runtime, so outcomes depend on step sizes and not on the wall clock. Since tweens read their
 * start on first play, the state set before the first step matters. Exact float comparisons are
 * used for end values, near ones for values in between.
 */
#include "platform/anim/Tween.h"

#include "platform/anim/Tweens.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

class TweenTest : public ::testing::Test {
protected:
    // Declared first so it exists before the object below is created and is destroyed after the
    // other members.
    Runtime rt;
    GameObject* go = GameObject::Create("box");
    Transform& tr = go->transform();
    std::vector<std::string> log;

    // Whole steps of dt; dt a power of two keeps the sums exact.
    void Run(float seconds, float dt = 1.f / 128) {
        // Adding 0.5 rounds to the nearest whole step: 0.3 s at 1/128 is 38.4 steps, so 38 run and
        // 0.297 s passes. Expected times below leave room for that.
        const int n = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < n; ++i) rt.Step(dt);
    }
    // Copies the text into the callback but holds the fixture by pointer, so the callback may run
    // only while the fixture lives.
    std::function<void()> Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
};

TEST_F(TweenTest, ValueTweenStartsFromTheValueWhenItFirstPlays) {
    tr.SetLocalScale({2, 2, 2});
    Tweens::Scale(tr, 1.f, 1.f)->SetEase(Ease::Linear);
    tr.SetLocalScale({3, 3, 3});  // changed before the first tick: that is the start
    Run(0.5f);
    // Halfway from 3 to 1 is 2. Had the start been read at creation, when the scale was 2, this
    // would be 1.5.
    EXPECT_NEAR(tr.localScale().x, 2.f, 1e-4f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(tr.localScale().x, 1.f);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);  // auto-killed
}

TEST_F(TweenTest, EaseShapesTheValueInBetween) {
    auto t = Tweens::LocalMoveY(tr, 100.f, 1.f);
    t->SetEase(Ease::OutQuart);
    rt.Step(0.25f);
    rt.Step(0.25f);
    // OutQuart at half time gives 1 - 0.5^4 = 0.9375, times 100.
    EXPECT_NEAR(tr.localPosition().y, 93.75f, 1e-3f);
}

TEST_F(TweenTest, RestartAndYoyoLoops) {
    float a = 0, b = 0;
    auto ra = Tweens::Float(0, 10, 1, [&](float v) { a = v; });
    ra->SetEase(Ease::Linear).SetLoops(2, LoopType::Restart);
    auto yb = Tweens::Float(0, 10, 1, [&](float v) { b = v; });
    yb->SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    Run(0.25f, 1.f / 64);
    EXPECT_NEAR(a, 2.5f, 1e-4f);
    EXPECT_NEAR(b, 2.5f, 1e-4f);
    Run(1.f, 1.f / 64);  // 1.25 s: second cycle
    EXPECT_NEAR(a, 2.5f, 1e-4f);
    // The second yoyo cycle runs backwards, so 0.25 s into it the value is 10 - 2.5.
    EXPECT_NEAR(b, 7.5f, 1e-4f);  // on its way back
    Run(1.f, 1.f / 64);           // 2.25 s
    // Two restart cycles ended at 2 s, and the value rests at the end instead of wrapping to 0.
    EXPECT_FLOAT_EQ(a, 10.f);
    EXPECT_FALSE(ra->IsActive());
    EXPECT_NEAR(b, 2.5f, 1e-4f);
    EXPECT_TRUE(yb->IsActive());
    // At 2.25 s two cycles are behind it and the third runs forwards again.
    EXPECT_EQ(yb->CompletedLoops(), 2);
}

TEST_F(TweenTest, SequencePlacesAppendJoinIntervalAndCallbacks) {
    auto seq = Sequence::Make();
    // Layout in seconds: scale 0 to 0.28, joined move 0 to 0.1, "pressed" at 0.28, pause to 0.38,
    // last scale to 0.55. The inserted callback at 0.05 lies inside, so it does not lengthen the
    // sequence.
    seq->AppendCallback(Note("start"))
        .Append(Tweens::Scale(tr, 0.8f, 0.28f))
        .Join(Tweens::LocalMoveY(tr, -8.f, 0.1f))
        .AppendCallback(Note("pressed"))
        .AppendInterval(0.1f)
        .Append(Tweens::Scale(tr, 1.f, 0.17f))
        .InsertCallback(0.05f, Note("early"));
    seq->OnComplete(Note("done"));
    EXPECT_FLOAT_EQ(seq->Duration(), 0.55f);
    rt.Step(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    Run(0.3f);
    // About 0.307 s has passed, which lies in the pause, so both first tweens rest at their ends.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "early", "pressed"}));
    EXPECT_FLOAT_EQ(tr.localScale().x, 0.8f);
    EXPECT_FLOAT_EQ(tr.localPosition().y, -8.f);
    Run(0.3f);
    // The second scale started from 0.8, where the first one left off.
    EXPECT_FLOAT_EQ(tr.localScale().x, 1.f);
    EXPECT_EQ(log.back(), "done");
}

TEST_F(TweenTest, OneLongTickAppliesEverythingInTimeOrder) {
    auto seq = Sequence::Make();
    float v = 0;
    seq->Append(Tweens::Float(0, 1, 0.1f, [&](float x) { v = x; }))
        .AppendCallback([&] { log.push_back("cb v=" + std::to_string(static_cast<int>(v))); })
        .Append(Tweens::Float(1, 5, 0.1f, [&](float x) { v = x; }));
    seq->OnComplete(Note("done"));
    // This step passes the whole 0.2 s timeline at once. The callback at 0.1 must still see the
    // first tween's end value 1, not the final 5.
    rt.Step(0.3f);
    EXPECT_EQ(log, (std::vector<std::string>{"cb v=1", "done"}));
    EXPECT_FLOAT_EQ(v, 5.f);
}

TEST_F(TweenTest, UnderTimeScaleZeroOnlyUnscaledSequencesRun) {
    auto make = [&](const std::string& tag, bool unscaled) {
        auto s = Sequence::Make();
        // The null update function is allowed: this tween just fills 0.05 s, which puts the second
        // callback at 0.1, the end of the sequence.
        s->AppendInterval(0.05f)
            .AppendCallback(Note(tag + "1"))
            .Append(Tweens::Float(0, 1, 0.05f, nullptr))
            .AppendCallback(Note(tag + "2"));
        s->SetUpdate(unscaled);
        s->OnComplete(Note(tag + " done"));
        return s;
    };
    auto scaled = make("scaled", false);
    auto unscaled = make("unscaled", true);
    Time::SetTimeScale(0);
    Run(0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"unscaled1", "unscaled2", "unscaled done"}));
    // The scaled sequence is held back, not ended, so it can finish once the scale returns to 1.
    EXPECT_TRUE(scaled->IsActive());
    EXPECT_FALSE(unscaled->IsActive());
    Time::SetTimeScale(1);
    Run(0.2f);
    EXPECT_EQ(log.back(), "scaled done");
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
    float a = 0, b = 0;
    auto ta = Tweens::Float(0, 10, 1, [&](float v) { a = v; });
    ta->OnComplete(Note("a done")).OnKill(Note("a killed"));
    auto tb = Tweens::Float(0, 10, 1, [&](float v) { b = v; });
    tb->OnComplete(Note("b done"));
    rt.Step(0.1f);
    ta->Kill(false);
    // Completing first jumps b to 10 and fires its completion callback, while the plain kill above
    // leaves a where the last step put it.
    tb->Kill(true);
    EXPECT_LT(a, 10.f);
    EXPECT_FLOAT_EQ(b, 10.f);
    EXPECT_EQ(log, (std::vector<std::string>{"a killed", "b done"}));
    const float frozen = a;
    // A killed tween must not write again, so another step leaves a unchanged.
    rt.Step(0.1f);
    EXPECT_FLOAT_EQ(a, frozen);
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
    auto* other = GameObject::Create("other");
    Tweens::Scale(tr, 0.f, 1.f);
    Tweens::LocalMoveX(tr, 5.f, 1.f);
    Tweens::Scale(other->transform(), 0.f, 1.f);
    rt.Step(0.1f);
    EXPECT_TRUE(Tweens::IsTweening(&tr));
    // The key is the transform's address, not the game object's. Scale and move both count, and
    // completing puts them at their ends at once.
    EXPECT_EQ(Tweens::Kill(&tr, true), 2);
    EXPECT_FLOAT_EQ(tr.localScale().x, 0.f);
    EXPECT_FLOAT_EQ(tr.localPosition().x, 5.f);
    EXPECT_FALSE(Tweens::IsTweening(&tr));
    EXPECT_TRUE(Tweens::IsTweening(&other->transform()));
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweenWithoutCompleting) {
    auto t = Tweens::Scale(tr, 0.f, 1.f);
    t->OnComplete(Note("done"));
    rt.Step(0.1f);
    Object::Destroy(go);
    rt.Step(0.1f);
    rt.Step(0.1f);
    EXPECT_FALSE(t->IsActive());
    // The empty log shows that losing the target is not treated as reaching the end.
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenTest, RestartLoopOfASequenceRewindsToTheStart) {
    tr.SetLocalPosition({10, 5, 0});
    auto seq = Sequence::Make();
    // One cycle lasts 2 s: a 1 s pause, then a 1 s move from x 10 to 300.
    seq->AppendInterval(1.f).Append(Tweens::LocalMove(tr, {300, 5, 0}, 1.f));
    seq->SetLoops(-1, LoopType::Restart);
    Run(1.5f, 0.05f);
    EXPECT_GT(tr.localPosition().x, 10.f);
    Run(0.7f, 0.05f);  // 2.2 s: second pause, back at the start
    // The pause writes no position itself, so x is 10 here only if the loop restart put the moved
    // transform back.
    EXPECT_FLOAT_EQ(tr.localPosition().x, 10.f);
    Run(1.0f, 0.05f);
    // 3.2 s is 1.2 s into the second cycle, so the move is under way again.
    EXPECT_GT(tr.localPosition().x, 10.f);
}

TEST_F(TweenTest, DelayWaitsAndTweensMadeDuringATickStartNextFrame) {
    float v = -1;
    auto t = Tweens::Float(0, 1, 0.1f, [&](float x) { v = x; });
    t->SetDelay(0.5f).SetEase(Ease::Linear);
    Run(0.4f, 0.1f);
    // The setter has not run during the delay, so v still holds its marker value.
    EXPECT_FLOAT_EQ(v, -1.f);
    rt.Step(0.15f);
    // 0.1 s of delay was left. The other 0.05 s of this step carries over into the 0.1 s tween,
    // giving half.
    EXPECT_NEAR(v, 0.5f, 1e-4f);
    float w = -1;
    // A zero delay fires in the next tick, so the inner tween is added while the manager is
    // ticking.
    Tweens::DelayedCall(0.f, [&] { Tweens::Float(0, 1, 1, [&](float x) { w = x; }); });
    rt.Step(0.1f);
    EXPECT_FLOAT_EQ(w, -1.f);
    rt.Step(0.1f);
    EXPECT_GE(w, 0.f);
}

TEST_F(TweenTest, PunchAndPathsEndWhereTheyShould) {
    tr.SetLocalScale({1, 1, 1});
    Tweens::PunchScale(tr, {0.2f, 0.2f, 0}, 0.5f);
    // At 0.06 s progress is 0.12, where the wave is sin(1.2 pi). A step of 0.05 s would land on a
    // zero crossing and show no change.
    rt.Step(0.06f);
    EXPECT_NE(tr.localScale().x, 1.f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(tr.localScale().x, 1.f);

    auto* b = GameObject::Create("flyer");
    Tweens::Path(b->transform(), {{10, 0, 0}, {10, 10, 0}}, 2.f)->SetEase(Ease::Linear);
    Run(1.f, 0.1f);
    // Both legs are 10 long, so at half of the 2 s the flyer is at the corner.
    EXPECT_NEAR(b->transform().position().x, 10.f, 1e-3f);
    EXPECT_NEAR(b->transform().position().y, 0.f, 1e-3f);
    Run(1.f, 0.1f);
    EXPECT_NEAR(b->transform().position().y, 10.f, 1e-4f);

    auto* c = GameObject::Create("coin");
    Tweens::QuadraticBezier(c->transform(), {0, 10, 0}, {10, 0, 0}, 1.f)->SetEase(Ease::Linear);
    Run(0.5f, 0.1f);
    // Halfway the weights are 1/4 start, 1/2 control and 1/4 end: x = 10/4 and y = 10/2.
    EXPECT_NEAR(c->transform().position().x, 2.5f, 1e-3f);
    EXPECT_NEAR(c->transform().position().y, 5.f, 1e-3f);
}

TEST(TweenManagerTest, TweensEndWithTheirRuntime) {
    float v = 0;
    {
        // The inner scope ends this runtime before the next one starts; v is declared outside it
        // so the tween's captured reference stays valid throughout.
        Runtime rt;
        Tweens::Float(0, 1, 10, [&](float x) { v = x; });
        rt.Step(0.1f);
        EXPECT_EQ(TweenManager::ActiveCount(), 1);
    }
    Runtime next;
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
    next.Step(0.1f);
    EXPECT_LT(v, 0.1f);
}

}  // namespace
