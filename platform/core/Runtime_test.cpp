/*
 * Drives a real Runtime through Step and checks which component hooks run, and in what order.
 * Probes append "name.Hook" strings to a trace held by the fixture, and tests compare that trace
 * with the exact sequence expected. GoogleTest builds a new fixture for each test, so objects,
 * scenes and the trace do not carry over. Tests clear the trace between phases, so each comparison
 * covers just the calls since the last clear.
 */
#include "platform/core/Runtime.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Records every hook it receives into a shared trace, prefixed by its name.
class Probe : public Component {
public:
    explicit Probe(std::vector<std::string>* trace) : trace_(trace) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    // Counted, not noted: a 1/60 s step is shorter than the 0.02 s fixed step, so some frames run
    // none and others one, which would make exact traces depend on the step length.
    void FixedUpdate() override { ++fixedCount; }
    void Update() override {
        // Noted before the callback runs, so hooks the callback triggers on other objects appear
        // after this entry.
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

    // Runs inside the update pass, which lets a test create or destroy objects while the runtime
    // is iterating.
    std::function<void(Probe&)> onUpdate;
    int fixedCount = 0;

private:
    // The name is read from the object at each call, so the object must still be reachable in
    // OnDestroy.
    void Note(const std::string& what) { trace_->push_back(gameObject().Name() + "." + what); }
    std::vector<std::string>* trace_;
};

class RuntimeTest : public ::testing::Test {
protected:
    std::vector<std::string> trace;  // outlives the runtime, whose teardown still notes hooks
    Runtime rt;

    // Awake and OnEnable may already have run when this returns, so an onUpdate set on the result
    // takes effect from the next Step on.
    Probe* Make(const std::string& name, Transform* parent = nullptr) {
        return GameObject::Create(name, parent)->AddComponent<Probe>(&trace);
    }
};

// The first trace is checked before any Step: waking happens inside AddComponent, while Start
// waits for the next frame. The second Step shows that Start runs once.
TEST_F(RuntimeTest, LifecycleRunsInEngineOrder) {
    Make("a");
    EXPECT_EQ(trace, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    trace.clear();
    rt.Step(1.f / 60);
    EXPECT_EQ(trace, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
    trace.clear();
    rt.Step(1.f / 60);
    EXPECT_EQ(trace, (std::vector<std::string>{"a.Update", "a.LateUpdate"}));
}

// Creating b inside a's Update wakes it on the spot, but it gets no Start, Update or LateUpdate in
// that frame. In the next frame b.Start comes before a.Update, so pending starts are run as a pass
// of their own ahead of the updates.
TEST_F(RuntimeTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    Probe* a = Make("a");
    a->onUpdate = [&](Probe& self) {
        self.onUpdate = nullptr;
        Make("b");
    };
    rt.Step(0.016f);
    EXPECT_EQ(trace, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "b.Awake", "b.OnEnable",
                                               "a.LateUpdate"}));
    trace.clear();
    rt.Step(0.016f);
    EXPECT_EQ(trace, (std::vector<std::string>{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

// Adding a component under an inactive parent calls no hook at all. Activating the parent wakes
// the child immediately, without a Step, and Start follows in the next frame.
TEST_F(RuntimeTest, InactiveObjectIsNotAwakenedOrStartedUntilActivated) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    Make("child", &parent->transform());
    rt.Step(0.016f);
    EXPECT_TRUE(trace.empty());
    parent->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
    trace.clear();
    rt.Step(0.016f);
    EXPECT_EQ(trace.front(), "child.Start");
}

// Unlike an inactive object, a disabled component has already had its Awake. Its pending Start
// survives the disabled frame and runs after the second OnEnable, before the first Update.
TEST_F(RuntimeTest, DisabledComponentIsNotStartedUntilEnabled) {
    Probe* p = Make("a");
    p->SetEnabled(false);
    rt.Step(0.016f);
    EXPECT_EQ(trace, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    trace.clear();
    p->SetEnabled(true);
    rt.Step(0.016f);
    EXPECT_EQ(trace, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(RuntimeTest, DestroyIsDeferredToFrameEndAndHandlesGoEmpty) {
    Probe* a = Make("a");
    Probe* b = Make("b");
    Ref<Probe> refB(b);
    Ref<GameObject> goB(&b->gameObject());
    a->onUpdate = [&](Probe&) {
        // The callback runs again in the second Step, when refB is already empty; the check keeps
        // it from dereferencing a null handle.
        if (refB) Object::Destroy(&refB->gameObject());
    };
    rt.Step(0.016f);
    // b still updates in the frame it was destroyed in; then goes away.
    EXPECT_NE(std::find(trace.begin(), trace.end(), "b.Update"), trace.end());
    // Being last in the trace puts the teardown after every LateUpdate of the frame.
    EXPECT_EQ(trace.back(), "b.OnDestroy");
    EXPECT_FALSE(refB.IsValid());
    EXPECT_FALSE(goB);
    EXPECT_EQ(refB.Get(), nullptr);
    trace.clear();
    rt.Step(0.016f);
    EXPECT_EQ(trace, (std::vector<std::string>{"a.Update", "a.LateUpdate"}));
}

// b was woken after a, so its Update would come later in the same pass. Destroying it from a's
// Update must make the running pass skip it, unlike Destroy, which lets it finish the frame.
TEST_F(RuntimeTest, DestroyImmediateDuringIterationIsSafe) {
    Probe* a = Make("a");
    Make("b");
    a->onUpdate = [&](Probe&) {
        if (auto* b = GameObject::Find("b")) Object::DestroyImmediate(b);
    };
    rt.Step(0.016f);
    EXPECT_EQ(std::find(trace.begin(), trace.end(), "b.Update"), trace.end());
    EXPECT_EQ(GameObject::Find("b"), nullptr);
}

// The delay is 0.5 s of scaled time. Twenty steps of 0.02 s give 0.4 s, twenty more at scale 0 add
// nothing, and six at scale 1 bring the total to 0.52 s, past the limit. Watching the child rather
// than the parent also shows that the subtree goes along.
TEST_F(RuntimeTest, DestroyingParentDestroysChildrenAndDelayedDestroyWaitsScaledTime) {
    Probe* parent = Make("p");
    Ref<Probe> child(Make("c", &parent->transform()));
    Object::Destroy(&parent->gameObject(), 0.5f);
    for (int i = 0; i < 20; ++i) rt.Step(0.02f);  // 0.4 s
    EXPECT_TRUE(child.IsValid());
    Time::SetTimeScale(0);
    for (int i = 0; i < 20; ++i) rt.Step(0.02f);
    EXPECT_TRUE(child.IsValid());
    Time::SetTimeScale(1);
    for (int i = 0; i < 6; ++i) rt.Step(0.02f);
    EXPECT_FALSE(child.IsValid());
}

TEST_F(RuntimeTest, SceneLoadReplacesObjectsButKeepsPersistentRoot) {
    rt.RegisterScene("One", [&](Scene&) { Make("one"); });
    rt.RegisterScene("Two", [&](Scene&) { Make("two"); });
    ASSERT_TRUE(rt.LoadSceneNow("One"));
    Probe* kept = Make("kept");
    Object::DontDestroyOnLoad(&kept->gameObject());
    Ref<Probe> one(GameObject::Find("one")->GetComponent<Probe>());
    // Returns true as soon as the request is accepted; the old scene stays in place until the Step
    // below ends.
    EXPECT_TRUE(rt.LoadScene("Two"));
    EXPECT_TRUE(one.IsValid());  // load happens at the end of the frame
    rt.Step(0.016f);
    EXPECT_FALSE(one.IsValid());
    EXPECT_EQ(rt.ActiveScene().name(), "Two");
    EXPECT_EQ(rt.ActiveScene().buildIndex(), 1);
    EXPECT_NE(GameObject::Find("two"), nullptr);
    EXPECT_EQ(GameObject::Find("kept"), &kept->gameObject());
    // Opened just before the bad name is asked for, so the count covers that one failure.
    LogCapture log;
    EXPECT_FALSE(rt.LoadScene("Nowhere"));
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
}

// A table held by a scene is filled by its builder, still read by its objects
// as they go, and empty in the next scene; a kept table outlives the load.
TEST_F(RuntimeTest, HeldValuesLiveAsLongAsTheirScene) {
    struct Table {
        std::function<int()> answer;
    };
    struct Kept {
        int loads = 0;
    };
    std::vector<int> readOnDestroy;
    rt.RegisterScene("One", [&](Scene& scene) {
        scene.Held<Table>().answer = [] { return 42; };
        ++KeptHeld<Kept>().loads;
    });
    rt.RegisterScene("Two", [&](Scene&) { ++KeptHeld<Kept>().loads; });
    // Reads the table from OnDestroy, during the scene change. The fallback 0 would show up in
    // readOnDestroy if the table had been emptied before the objects went.
    struct Reader : Component {
        std::vector<int>* out = nullptr;
        void OnDestroy() override {
            const Table& t = SceneHeld<Table>();
            out->push_back(t.answer ? t.answer() : 0);
        }
    };
    ASSERT_TRUE(rt.LoadSceneNow("One"));
    GameObject::Create("reader")->AddComponent<Reader>()->out = &readOnDestroy;
    ASSERT_TRUE(SceneHeld<Table>().answer);
    EXPECT_EQ(SceneHeld<Table>().answer(), 42);
    EXPECT_EQ(rt.ActiveScene().FindHeld<Kept>(), nullptr);  // kept tables live in the persistent scene

    ASSERT_TRUE(rt.LoadSceneNow("Two"));
    EXPECT_EQ(readOnDestroy, std::vector<int>{42});
    // Must come before the SceneHeld call below, which creates an empty Table in the new scene;
    // afterwards FindHeld would no longer return nullptr.
    EXPECT_EQ(rt.ActiveScene().FindHeld<Table>(), nullptr);
    EXPECT_FALSE(SceneHeld<Table>().answer);
    // Each of the two builders added one to the same value, which therefore survived the load.
    // After ClearHeld the next access makes a new Kept, whose count starts at 0 again.
    EXPECT_EQ(KeptHeld<Kept>().loads, 2);
    rt.PersistentScene().ClearHeld();
    EXPECT_EQ(KeptHeld<Kept>().loads, 0);
}

// The template adds Reader before it creates "Child". If Awake ran inside AddComponent, as it does
// for ordinary active objects, it would store "missing"; finding the child proves that waking
// waits until the builder has returned.
TEST_F(RuntimeTest, TemplatesInstantiateCloneAndWakeAfterTheTreeIsBuilt) {
    std::string seenChild;
    struct Reader : Component {
        std::string* out;
        explicit Reader(std::string* o) : out(o) {}
        void Awake() override {
            auto* t = transform().Find("Child");
            *out = t ? t->gameObject().Name() : "missing";
        }
    };
    rt.RegisterTemplate("Box", [&](GameObject& root) {
        root.AddComponent<Reader>(&seenChild);
        GameObject::Create("Child", &root.transform());
    });
    GameObject* box = rt.Instantiate("Box", Vector3{3, 4});
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Name(), "Box(Clone)");
    EXPECT_EQ(seenChild, "Child");
    EXPECT_EQ(box->transform().position(), (Vector3{3, 4}));
    LogCapture log;
    EXPECT_EQ(rt.Instantiate("Nope"), nullptr);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
}

// At scale 1, 0.1 s holds five 0.02 s steps. At scale 0 the same frame adds none. At scale 0.5,
// 0.08 s becomes 0.04 s, which is two more, for a total of 7.
TEST_F(RuntimeTest, FixedStepIsTwentyMillisecondsOfScaledTime) {
    Probe* p = Make("a");
    rt.Step(0.1f);
    EXPECT_EQ(p->fixedCount, 5);
    Time::SetTimeScale(0);
    rt.Step(0.1f);
    EXPECT_EQ(p->fixedCount, 5);
    Time::SetTimeScale(0.5f);
    rt.Step(0.08f);
    EXPECT_EQ(p->fixedCount, 7);
}

// b is inactive, so it misses the pause, resume and quit calls. Its OnDisable came with
// SetActive(false), before the trace was cleared, but having been awake it still gets OnDestroy at
// shutdown.
TEST_F(RuntimeTest, ApplicationNoticesReachActiveComponents) {
    Make("a");
    Probe* b = Make("b");
    b->gameObject().SetActive(false);
    trace.clear();
    rt.SendApplicationPause(true);
    rt.SendApplicationPause(false);
    rt.Shutdown();
    EXPECT_EQ(trace,
              (std::vector<std::string>{"a.Pause", "a.Resume", "a.Quit", "a.OnDisable", "a.OnDestroy", "b.OnDestroy"}));
}

TEST_F(RuntimeTest, HierarchyQueriesAndSiblingOrder) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", &root->transform());
    GameObject* b = GameObject::Create("b", &root->transform());
    GameObject* deep = GameObject::Create("deep", &a->transform());
    deep->AddComponent<Probe>(&trace);
    EXPECT_EQ(root->transform().FindDeep("deep"), &deep->transform());
    EXPECT_EQ(root->transform().Find("a/deep"), &deep->transform());
    EXPECT_NE(root->GetComponentInChildren<Probe>(), nullptr);
    // The probe on "deep" is itself untouched; the inactive ancestor alone hides it from the
    // search unless inactive objects are asked for.
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Probe>(true), nullptr);
    b->transform().SetAsFirstSibling();
    EXPECT_EQ(root->transform().GetChild(0), &b->transform());
    // Moving b to the front leaves the order b, a, so a is now at index 1.
    EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
    root->transform().SetLocalPosition({10, 0});
    // a has a local position of zero under a root at (10, 0), so its world position is (10, 0).
    // Keeping it while detaching must write those numbers into the local position.
    a->transform().SetParent(nullptr, true);
    EXPECT_EQ(a->transform().position(), (Vector3{10, 0}));
    EXPECT_EQ(root->transform().childCount(), 1);
}

// The per-step passes skip types that keep the empty defaults; a hook the
// check cannot see (not public) counts as overridden.
struct Quiet : Component {};
struct Ticker : Component {
    void FixedUpdate() override {}
};
// Declares no hook itself; the override inherited from Ticker must still show in its mask.
struct LateTicker : Ticker {};
class Hidden : public Component {
    void Update() override {}
    void OnTriggerStay2D(Collider2D&) override {}
};
static_assert(HookMaskOf<Quiet>() == 0);
static_assert(HookMaskOf<Ticker>() == Component::kFixedUpdateHook);
static_assert(HookMaskOf<LateTicker>() == Component::kFixedUpdateHook);
// Probe also overrides Awake, Start and others, but the mask has bits just for hooks that run in
// repeated passes.
static_assert(HookMaskOf<Probe>() ==
              (Component::kFixedUpdateHook | Component::kUpdateHook | Component::kLateUpdateHook));
static_assert(HookMaskOf<Hidden>() == (Component::kUpdateHook | Component::kTriggerStayHook));

// Of 120 objects, those with i % 10 == 3 survive: u3, u13 up to u113, twelve in all. With a Quiet
// and a Probe on each, 24 components stay live. The later passes must visit them in creation
// order, with the newcomer last, although most slots between them were freed.
TEST_F(RuntimeTest, PassesKeepWakingOrderAcrossDestroysAndCompaction) {
    std::vector<Probe*> probes;
    for (int i = 0; i < 120; ++i) {
        GameObject* go = GameObject::Create("u" + std::to_string(i));
        go->AddComponent<Quiet>();
        probes.push_back(go->AddComponent<Probe>(&trace));
    }
    for (int i = 0; i < 120; ++i)
        if (i % 10 != 3) Object::Destroy(&probes[static_cast<size_t>(i)]->gameObject());
    rt.Step(0.02f);  // the destroys free most slots; the lists are compacted
    EXPECT_EQ(rt.LiveComponentCount(), 24u);
    Probe* late = Make("late");
    rt.Step(0.02f);
    // Cleared after late's first frame, so its Start does not appear in the comparison.
    trace.clear();
    rt.Step(0.02f);
    std::vector<std::string> expected;
    for (int i = 3; i < 120; i += 10) expected.push_back("u" + std::to_string(i) + ".Update");
    expected.push_back("late.Update");
    for (int i = 3; i < 120; i += 10) expected.push_back("u" + std::to_string(i) + ".LateUpdate");
    expected.push_back("late.LateUpdate");
    EXPECT_EQ(trace, expected);
    // Each 0.02 s frame holds one fixed step: late was there for two of the three frames,
    // probes[3] for all three.
    EXPECT_EQ(late->fixedCount, 2);
    EXPECT_EQ(probes[3]->fixedCount, 3);
}

class Thrower : public Component {
public:
    std::function<void()> onUpdate;
    // Calls the function without a check, so a test must set it before the first Step.
    void Update() override { onUpdate(); }
};

// The thrower sits between two probes: "after" shows that the rest of the pass and the LateUpdate
// pass still run. Two errors from two steps show that the component is not switched off by its
// first exception.
TEST_F(RuntimeTest, AThrowingUpdateIsLoggedAndTheFrameGoesOn) {
    struct Case {
        const char* name;
        std::function<void()> fn;
        const char* line;
    };
    const Case cases[] = {
        {"std exception", [] { throw std::runtime_error("boom"); },
         "std::runtime_error: boom (in Thrower.Update of 'bad')"},
        {"any other value", [] { throw 42; }, "int (in Thrower.Update of 'bad')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        Probe* before = Make("before");
        auto* bad = GameObject::Create("bad")->AddComponent<Thrower>();
        bad->onUpdate = c.fn;
        Probe* after = Make("after");
        LogCapture log;
        rt.Step(1.f / 60);
        rt.Step(1.f / 60);
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "before.Update"), 2);
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "after.Update"), 2);
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "after.LateUpdate"), 2);
        EXPECT_EQ(log.Count(LogLevel::Error, c.line), 2);
        ASSERT_FALSE(log.Entries().empty());
        EXPECT_EQ(log.Entries().back().context, "bad");
        // Removes this round's objects so that the next case, which reuses the names, does not
        // count their updates too. The casts give the braced list a single element type.
        for (Component* o :
             {static_cast<Component*>(before), static_cast<Component*>(bad), static_cast<Component*>(after)})
            Object::DestroyImmediate(&o->gameObject());
    }
}

}  // namespace
