#include "platform/core/Runtime.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

#include <gtest/gtest.h>

#include <functional>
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
        if (onEnter && std::string(what) == "enter") onEnter(other);
    }
    Lines* out_;
};

class Trigger2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt.RegisterScene("S", [](Scene&) {});
        rt.RegisterScene("T", [](Scene&) {});
        rt.LoadSceneNow("S");
    }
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
    zone->gameObject().AddComponent<Recorder>(&lines)->SetEnabled(false);
    EXPECT_EQ(StepOnce(), (Lines{"zone enter unit", "zone enter unit", "unit enter zone"}));
}

// Delivery skips components without handlers of their own; inherited and
// non-public handlers still hear.
class StayOnly : public Component {
public:
    explicit StayOnly(Lines* out) : out_(out) {}

private:
    void OnTriggerStay2D(Collider2D& other) override { out_->push_back("only stay " + other.gameObject().Name()); }
    Lines* out_;
};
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
    EXPECT_EQ(StepOnce(), (Lines{"zone stay unit", "only stay unit", "zone stay unit", "unit stay zone"}));
}

TEST_F(Trigger2DTest, LeavingByDisableOrDestroyGivesOneExitToTheLiveSides) {
    struct Case {
        const char* name;
        std::function<void(Collider2D& zone, Collider2D& unit)> end;
        Lines atOnce;     // during the call
        Lines nextFrame;  // the frame after
    };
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
        StepOnce();
        lines.clear();
        c.end(*zone, *unit);
        EXPECT_EQ(lines, c.atOnce);
        EXPECT_EQ(StepOnce(), c.nextFrame);
        EXPECT_EQ(StepOnce(), Lines{});
        rt.LoadSceneNow("S");
    }
}

TEST_F(Trigger2DTest, ReenabledColliderEntersAgain) {
    auto* zone = Make("zone", {0, 0}, true);
    Make("unit", {0.3f, 0}, false);
    StepOnce();
    zone->SetEnabled(false);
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
    Physics2D::IgnoreCollision(*other, *zone);
    EXPECT_EQ(StepOnce(), (Lines{"zone exit other", "other exit zone"}));
    Physics2D::IgnoreCollision(*zone, *unit, false);
    EXPECT_EQ(StepOnce(), (Lines{"zone enter unit", "unit enter zone"}));
}

TEST_F(Trigger2DTest, NoNoticeWithoutATriggerOrWithinOneObject) {
    Make("a", {0, 0}, false);
    Make<BoxCollider2D>("b", {0.2f, 0}, false);
    auto* self = Make("self", {5, 0}, true);
    self->gameObject().AddComponent<BoxCollider2D>();
    EXPECT_EQ(StepOnce(), Lines{});
}

TEST_F(Trigger2DTest, PairsAreDeliveredInCreationOrderOfTheirColliders) {
    auto* first = Make("first", {10, 0}, false);
    Make("zone", {0, 0}, true);
    Make("last", {0.4f, 0}, false);
    first->transform().SetPosition({-0.4f, 0, 0});
    EXPECT_EQ(StepOnce(), (Lines{"first enter zone", "zone enter first", "zone enter last", "last enter zone"}));
}

TEST_F(Trigger2DTest, HandlerDestroyingTheOtherAtOnceEndsItsNotices) {
    auto* zone = Make("zone", {0, 0}, true);
    Make("a", {0.3f, 0}, false);
    Make("b", {-0.3f, 0}, false);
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
    zone->GetComponent<Recorder>()->onEnter = [b](Collider2D&) { b->SetEnabled(false); };
    EXPECT_EQ(StepOnce(), (Lines{"zone enter a", "zone exit b", "b exit zone", "a enter zone"}));
    EXPECT_EQ(StepOnce(), (Lines{"zone stay a", "a stay zone"}));
}

TEST_F(Trigger2DTest, SceneUnloadEndsContactsSilently) {
    Make("zone", {0, 0}, true);
    Make("unit", {0.3f, 0}, false);
    StepOnce();
    lines.clear();
    rt.LoadSceneNow("T");
    EXPECT_EQ(lines, Lines{});
    EXPECT_EQ(StepOnce(), Lines{});
}

TEST_F(Trigger2DTest, RefToColliderEmptiesOnDestroy) {
    Ref<Collider2D> ref = Make("zone", {0, 0}, true);
    ASSERT_TRUE(ref.IsValid());
    Object::Destroy(&ref->gameObject());
    rt.Step(0.02f);
    EXPECT_FALSE(ref.IsValid());
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());
}

}  // namespace
