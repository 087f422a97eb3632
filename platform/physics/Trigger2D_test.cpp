/*
 * Checks the enter, stay and exit notices that 2D triggers send to the components on both objects
 * of a touching pair, and the order in which they come. Make builds an object with a collider and
 * a Recorder, which writes its notices as text into the fixture's shared list. StepOnce clears
 * that list, advances the runtime by one step and returns what was written. Some calls, such as
 * disabling a collider, deliver notices outside a step; a test that wants those must clear the
 * list itself and read it before the next StepOnce.
 */
#include "platform/core/Runtime.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace Engine;

namespace {

using Lines = std::vector<std::string>;

// Writes "<object> <event> <other object>" for every trigger notice.
class Recorder : public Component {
public:
    explicit Recorder(Lines* out) : out_(out) {}
    void OnTriggerEnter2D(Collider2D& other) override { Add("enter", other); }
    void OnTriggerStay2D(Collider2D& other) override { Add("stay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Add("exit", other); }
    std::function<void(Collider2D&)> onEnter;

private:
    void Add(const char* what, Collider2D& other) {
        out_->push_back(gameObject().Name() + " " + what + " " + other.gameObject().Name());
        // The line is written before the hook runs, so notices the hook itself causes land after
        // the enter that triggered it.
        if (onEnter && std::string(what) == "enter") onEnter(other);
    }
    // Borrowed, not owned: the list must outlive the handler calls.
    Lines* out_;
};

class Trigger2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt.RegisterScene("S", [](Scene&) {});
        rt.RegisterScene("T", [](Scene&) {});
        rt.LoadSceneNow("S");
    }
    // The collider keeps its default size, and the object gets its Recorder after it. Call order
    // matters to the tests, since notices follow the order in which colliders were created.
    template <class C = CircleCollider2D>
    C* Make(const std::string& name, Vector2 at, bool trigger) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition({at.x, at.y, 0});
        auto* c = go->AddComponent<C>();
        c->isTrigger = trigger;
        go->AddComponent<Recorder>(&lines);
        return c;
    }
    Lines StepOnce() {
        lines.clear();
        rt.Step(0.02f);
        // Returned by value, so a later step that clears the list does not change an earlier
        // result.
        return lines;
    }
    Runtime rt;
    Lines lines;
};

TEST_F(Trigger2DTest, TriggerMovingThroughAnotherEntersStaysAndExits) {
    auto* mover = Make("mover", {-3, 0}, true);
    Make<BoxCollider2D>("wall", {0, 0}, false);
    struct Case {
        float x;
        Lines expected;
    };
    // Positions are set directly, so contact counts only where a step finds the mover. It touches
    // at -0.9, 0 and 0.9, which gives one enter and two stays; at 2 it is clear and both sides get
    // one exit, and at 3 nothing is left to tell. The mover was created first and so hears first.
    const std::vector<Case> path = {
        {-3, {}},
        {-0.9f, {"mover enter wall", "wall enter mover"}},
        {0, {"mover stay wall", "wall stay mover"}},
        {0.9f, {"mover stay wall", "wall stay mover"}},
        {2, {"mover exit wall", "wall exit mover"}},
        {3, {}},
    };
    for (const Case& c : path) {
        mover->transform().SetPosition({c.x, 0, 0});
        EXPECT_EQ(StepOnce(), c.expected) << "x = " << c.x;
    }
}

TEST_F(Trigger2DTest, EveryComponentOfBothObjectsHearsIncludingDisabledOnes) {
    auto* zone = Make("zone", {0, 0}, true);
    Make("unit", {0.2f, 0}, false);
    // A second Recorder on the same object writes to the same list, so the zone's line is expected
    // twice even though this one is disabled.
    zone->gameObject().AddComponent<Recorder>(&lines)->SetEnabled(false);
    EXPECT_EQ(StepOnce(), (Lines{"zone enter unit", "zone enter unit", "unit enter zone"}));
}

// Delivery skips components without handlers of their own; inherited and
// non-public handlers still hear.
class StayOnly : public Component {
public:
    explicit StayOnly(Lines* out) : out_(out) {}

private:
    // Private here, yet the notice must still arrive, because access does not matter to a virtual
    // call made through the base.
    void OnTriggerStay2D(Collider2D& other) override { out_->push_back("only stay " + other.gameObject().Name()); }
    Lines* out_;
};
// Declares no handler itself, so it hears only if the lookup also finds the ones inherited from
// Recorder.
class Heir : public Recorder {
public:
    using Recorder::Recorder;
};

TEST_F(Trigger2DTest, HandlersAreFoundThroughBasesAndAccess) {
    auto* zone = Make("zone", {0, 0}, true);
    Make("unit", {0.2f, 0}, false);
    zone->gameObject().AddComponent<StayOnly>(&lines);
    zone->gameObject().AddComponent<Heir>(&lines);
    EXPECT_EQ(StepOnce(), (Lines{"zone enter unit", "zone enter unit", "unit enter zone"}));
    // StayOnly was silent on the enter and now speaks between the Recorder and the Heir, which
    // shows that components hear in the order they were added.
    EXPECT_EQ(StepOnce(), (Lines{"zone stay unit", "only stay unit", "zone stay unit", "unit stay zone"}));
}

TEST_F(Trigger2DTest, LeavingByDisableOrDestroyGivesOneExitToTheLiveSides) {
    struct Case {
        const char* name;
        std::function<void(Collider2D& zone, Collider2D& unit)> end;
        Lines atOnce;     // during the call
        Lines nextFrame;  // the frame after
    };
    // Disabling and deactivating tell both sides during the call. Destroy waits: the next step
    // still delivers a stay to both, then the exit to the survivor alone. DestroyImmediate on the
    // zone's collider tells only the unit, at once, although the zone's object and its Recorder
    // live on.
    const std::vector<Case> cases = {
        {"collider disabled",
         [](Collider2D&, Collider2D& u) { u.SetEnabled(false); },
         {"zone exit unit", "unit exit zone"},
         {}},
        {"object deactivated",
         [](Collider2D& z, Collider2D&) { z.gameObject().SetActive(false); },
         {"zone exit unit", "unit exit zone"},
         {}},
        {"object destroyed",
         [](Collider2D&, Collider2D& u) { Object::Destroy(&u.gameObject()); },
         {},
         {"zone stay unit", "unit stay zone", "zone exit unit"}},
        {"collider destroyed at once",
         [](Collider2D& z, Collider2D&) { Object::DestroyImmediate(&z); },
         {"unit exit zone"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* zone = Make("zone", {0, 0}, true);
        auto* unit = Make("unit", {0.3f, 0}, false);
        StepOnce();
        // The second step moves the pair past its enter, so a case ends a contact that is already
        // in its stay phase.
        StepOnce();
        // Drops the stays of the step above, leaving only what the call itself delivers.
        lines.clear();
        c.end(*zone, *unit);
        EXPECT_EQ(lines, c.atOnce);
        EXPECT_EQ(StepOnce(), c.nextFrame);
        EXPECT_EQ(StepOnce(), Lines{});
        // Removes this case's objects, which would otherwise touch the next case's zone and unit
        // at the same place.
        rt.LoadSceneNow("S");
    }
}

TEST_F(Trigger2DTest, ReenabledColliderEntersAgain) {
    auto* zone = Make("zone", {0, 0}, true);
    Make("unit", {0.3f, 0}, false);
    StepOnce();
    zone->SetEnabled(false);
    // No step runs between off and on, yet the contact must not resume as a stay: disabling ended
    // it. The exits written by that call are wiped when StepOnce clears the list.
    zone->SetEnabled(true);
    EXPECT_EQ(StepOnce(), (Lines{"zone enter unit", "unit enter zone"}));
}

TEST_F(Trigger2DTest, IgnoredPairGetsNothingAndEndsWhenIgnoredLater) {
    auto* zone = Make("zone", {0, 0}, true);
    auto* unit = Make("unit", {0.3f, 0}, false);
    auto* other = Make("other", {-0.3f, 0}, false);
    Physics2D::IgnoreCollision(*zone, *unit);
    EXPECT_EQ(StepOnce(), (Lines{"zone enter other", "other enter zone"}));
    EXPECT_EQ(StepOnce(), (Lines{"zone stay other", "other stay zone"}));
    // The arguments are in the opposite order to the first call, since the ignore holds for the
    // pair whichever way round it is named. A running contact then ends with an ordinary exit in
    // the next step.
    Physics2D::IgnoreCollision(*other, *zone);
    EXPECT_EQ(StepOnce(), (Lines{"zone exit other", "other exit zone"}));
    // Passing false lifts the ignore. The unit has never been reported, so it enters, while the
    // other object stays ignored and silent.
    Physics2D::IgnoreCollision(*zone, *unit, false);
    EXPECT_EQ(StepOnce(), (Lines{"zone enter unit", "unit enter zone"}));
}

TEST_F(Trigger2DTest, NoNoticeWithoutATriggerOrWithinOneObject) {
    Make("a", {0, 0}, false);
    Make<BoxCollider2D>("b", {0.2f, 0}, false);
    auto* self = Make("self", {5, 0}, true);
    // A solid box on the trigger's own object overlaps it, but the two share one object and so
    // make no pair. They stand at x = 5, away from the two solids.
    self->gameObject().AddComponent<BoxCollider2D>();
    EXPECT_EQ(StepOnce(), Lines{});
}

TEST_F(Trigger2DTest, PairsAreDeliveredInCreationOrderOfTheirColliders) {
    auto* first = Make("first", {10, 0}, false);
    Make("zone", {0, 0}, true);
    Make("last", {0.4f, 0}, false);
    // Created first but moved into the zone last, so the expected order can only come from
    // creation, not from position or movement. Within a pair the earlier collider's object also
    // hears first.
    first->transform().SetPosition({-0.4f, 0, 0});
    EXPECT_EQ(StepOnce(), (Lines{"first enter zone", "zone enter first", "zone enter last", "last enter zone"}));
}

TEST_F(Trigger2DTest, HandlerDestroyingTheOtherAtOnceEndsItsNotices) {
    auto* zone = Make("zone", {0, 0}, true);
    Make("a", {0.3f, 0}, false);
    Make("b", {-0.3f, 0}, false);
    // The zone hears before a does, so a is gone before its own enter is due and that line is
    // missing. The name check spares b, whose pair carries on normally.
    zone->GetComponent<Recorder>()->onEnter = [](Collider2D& other) {
        if (other.gameObject().Name() == "a") Object::DestroyImmediate(&other.gameObject());
    };
    // The destroyed side hears nothing more; the zone hears its exit at once.
    EXPECT_EQ(StepOnce(), (Lines{"zone enter a", "zone exit a", "zone enter b", "b enter zone"}));
    EXPECT_EQ(StepOnce(), (Lines{"zone stay b", "b stay zone"}));
}

TEST_F(Trigger2DTest, PairSwitchedOffByAnEarlierHandlerGetsItsExitOnly) {
    auto* zone = Make("zone", {0, 0}, true);
    Make("a", {0.3f, 0}, false);
    auto* b = Make("b", {-0.3f, 0}, false);
    // The zone's enter for a switches b off while the zone's contact with b is already known but
    // not yet announced. Both sides of that pair get their exit inside the handler, hence before
    // "a enter zone", and its enter is never sent.
    zone->GetComponent<Recorder>()->onEnter = [b](Collider2D&) { b->SetEnabled(false); };
    EXPECT_EQ(StepOnce(), (Lines{"zone enter a", "zone exit b", "b exit zone", "a enter zone"}));
    EXPECT_EQ(StepOnce(), (Lines{"zone stay a", "a stay zone"}));
}

// Circles of every size (down to specks, up to ones that cover the whole
// layout), some far out, moved at random between two steps: every pair
// with a trigger is told of exactly what a direct test of all pairs says.
TEST_F(Trigger2DTest, PairsOfEverySizeAreFoundOnceWhereverTheyLie) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0, 1);
    struct Placed {
        CircleCollider2D* collider;
        Vector2 at;
    };
    std::vector<Placed> all;
    auto place = [&](size_t i) -> Vector2 {
        if (i % 29 == 28) return {1e5f + unit(random) * 10, -1e5f};  // far from the rest, beside each other
        return {unit(random) * 40 - 20, unit(random) * 40 - 20};
    };
    auto radiusOf = [&](size_t i) {
        if (i % 31 == 30) return 300 + unit(random) * 100;  // covers everything
        // The exponent spreads sizes evenly by ratio, so specks are as common as large circles: 0
        // gives 0.02, 0.5 about 0.77 and 1 gives 30.
        return 0.02f * std::pow(1500.f, unit(random));      // 0.02 to 30
    };
    for (size_t i = 0; i < 90; ++i) {
        auto* c = Make("c" + std::to_string(i), {0, 0}, unit(random) < 0.5f);
        c->radius = radiusOf(i);
        all.push_back({c, {0, 0}});
    }
    // Keeps every pair clear of the touching distance, where rounding decides.
    auto layOut = [&] {
        for (size_t i = 0; i < all.size(); ++i) {
            for (int attempt = 0; attempt < 100; ++attempt) {
                all[i].at = place(i);
                bool clear = true;
                // Only circles already placed in this pass are compared; later ones still hold old
                // positions and will be checked against this one in turn.
                for (size_t j = 0; j < i && clear; ++j) {
                    const float d = std::hypot(all[i].at.x - all[j].at.x, all[i].at.y - all[j].at.y);
                    clear = std::fabs(d - all[i].collider->radius - all[j].collider->radius) > 1e-2f;
                }
                if (clear) break;
            }
            all[i].collider->transform().SetPosition({all[i].at.x, all[i].at.y, 0});
        }
    };
    auto touchingNow = [&] {
        std::vector<std::pair<size_t, size_t>> pairs;
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j) {
                // Two solids never produce trigger notices.
                if (!all[i].collider->isTrigger && !all[j].collider->isTrigger) continue;
                const float d = std::hypot(all[i].at.x - all[j].at.x, all[i].at.y - all[j].at.y);
                if (d < all[i].collider->radius + all[j].collider->radius) pairs.emplace_back(i, j);
            }
        return pairs;
    };
    auto name = [&](size_t i) { return all[i].collider->gameObject().Name(); };
    // Each pair yields two lines, one for each side, matching what the two Recorders write.
    auto notices = [&](const std::vector<std::pair<size_t, size_t>>& pairs, const char* kind) {
        Lines out;
        for (auto [i, j] : pairs) {
            out.push_back(name(i) + " " + kind + " " + name(j));
            out.push_back(name(j) + " " + kind + " " + name(i));
        }
        return out;
    };
    // Order is left out of this comparison, but a notice delivered twice still shows as an extra
    // line.
    auto sorted = [](Lines l) {
        std::sort(l.begin(), l.end());
        return l;
    };

    layOut();
    const auto first = touchingNow();
    // Guards against a layout so sparse that the comparison would prove little.
    ASSERT_GT(first.size(), 100u);
    EXPECT_EQ(sorted(StepOnce()), sorted(notices(first, "enter")));

    layOut();
    const auto second = touchingNow();
    std::vector<std::pair<size_t, size_t>> entered, stayed, left;
    // Pairs are stored with the lower index first in both lists, so plain equality finds those
    // touching before and after. They stay; the rest of the second list entered, and first-list
    // pairs absent from the second left.
    for (auto p : second) (std::find(first.begin(), first.end(), p) != first.end() ? stayed : entered).push_back(p);
    for (auto p : first)
        if (std::find(second.begin(), second.end(), p) == second.end()) left.push_back(p);
    ASSERT_FALSE(entered.empty());
    ASSERT_FALSE(left.empty());
    Lines expected = notices(entered, "enter");
    for (const auto& l : notices(stayed, "stay")) expected.push_back(l);
    for (const auto& l : notices(left, "exit")) expected.push_back(l);
    EXPECT_EQ(sorted(StepOnce()), sorted(expected));
}

TEST_F(Trigger2DTest, SceneUnloadEndsContactsSilently) {
    Make("zone", {0, 0}, true);
    Make("unit", {0.3f, 0}, false);
    StepOnce();
    lines.clear();
    // Unloading the old scene drops the contact without an exit, unlike disabling or destroying
    // one side.
    rt.LoadSceneNow("T");
    EXPECT_EQ(lines, Lines{});
    EXPECT_EQ(StepOnce(), Lines{});
}

TEST_F(Trigger2DTest, RefToColliderEmptiesOnDestroy) {
    Ref<Collider2D> ref = Make("zone", {0, 0}, true);
    ASSERT_TRUE(ref.IsValid());
    Object::Destroy(&ref->gameObject());
    // Destroy takes effect during the step, so the reference is checked only after it.
    rt.Step(0.02f);
    EXPECT_FALSE(ref.IsValid());
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());
}

}  // namespace
