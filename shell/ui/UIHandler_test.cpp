#include "shell/ui/UIHandler.h"

#include "platform/anim/AnimatorController.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "shell/EventManager.h"
#include "shell/ui/BottomGroup.h"
#include "shell/ui/ButtonItems.h"
#include "shell/ui/ITapWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Points at the running fixture's trace. While it is null, Note drops its text, so a window may be
// used without a fixture.
std::vector<std::string>* g_trace = nullptr;
void Note(const std::string& s) {
    if (g_trace) g_trace->push_back(s);
}

// A window following the life cycle contract, tracing each step.
class TraceWindow : public Widget {
public:
    using Widget::Show;
    // The base call comes first because it looks up the host and the animator that Show and Hide
    // rely on.
    void Awake() override {
        Widget::Awake();
        Note(std::string(TypeName()) + ".Awake");
    }
    void Init(const ObjectArrayPtr& param) override {
        Note(std::string(TypeName()) + ".Init(" + std::to_string(param ? param->size() : -1) + ")");
        // Keeps the shared pointer itself, so a test can check that the caller's array arrived
        // rather than a copy.
        args = param;
    }
    // The base call puts the window into the open set before HideHUD sends its events, so handlers
    // that ask for the count already see this window.
    void Show() override {
        Widget::Show();
        Note(std::string(TypeName()) + ".Show");
        HideHUD();
    }
    // The flag is set before anything else, so a second call adds no trace step, no HUD events and
    // no second delayed destroy. Widget::Hide must precede ShowHUD, because the last event lets
    // the other group return only if this window has left the set. It must also precede
    // DestroyAfterClose, which reads the length of the state now playing: 0.5 s for Close, against
    // 0.25 s for Open.
    void Hide() override {
        if (closing) return;
        closing = true;
        Widget::Hide();
        Note(std::string(TypeName()) + ".Hide");
        ShowHUD();
        DestroyAfterClose();
    }
    ObjectArrayPtr args;
    bool closing = false;
};
// The class names matter here, since templates are found by substring: "HWItemInfo" is also part
// of "HWItemInfoSmall".
class HWItemInfo : public TraceWindow {};
class HWItemInfoSmall : public TraceWindow {};
class HWInventory : public TraceWindow {};
class HWPauseMenu : public TraceWindow {};
class HWStartLevel : public TraceWindow {};
class HPShop : public Widget {};
// Derives from HPShop so that a lookup accepting subclasses would wrongly find it.
class HPShopSpecial : public HPShop {};

// Stand-in of the top panel's other group: it returns only while no modal
// window is open.
class OtherGroup : public Engine::Component {
public:
    bool shown = true;
    std::vector<std::string> events;
    void Awake() override { Subscribe(true); }
    void OnDestroy() override { Subscribe(false); }

private:
    // One table serves both directions, so whatever is subscribed in Awake is also removed in
    // OnDestroy. The events are static and would otherwise keep a handler pointing at a destroyed
    // component.
    void Subscribe(bool on) {
        const std::pair<Dispatcher::OneArg*, const char*> all[] = {{&Dispatcher::OnLevelInfoOtherGroupHide, "14"},
                                                                   {&Dispatcher::OnRightPanelShowHide, "19"},
                                                                   {&Dispatcher::OnLeftPanelShowHide, "20"},
                                                                   {&Dispatcher::OnOffersPanelShowHide, "21"},
                                                                   {&Dispatcher::OnBottomPanelShowHide, "22"}};
        for (auto [ev, id] : all) {
            auto h = Dispatcher::OneArgHandler::Owned(this, [this, id = std::string(id)](const std::any& a) {
                const bool show = std::any_cast<bool>(a);
                // Recorded before the filter below, so all five events show up in the list: "19-"
                // is event 19 sent with false.
                events.push_back(id + (show ? "+" : "-"));
                if (id != "14") return;
                // Hiding takes effect at once, but a show is dropped while the set still holds a
                // window. Nothing repeats it later, so the group depends on the next closing
                // window to send it again.
                if (!show)
                    shown = false;
                else if (host && host->StackWidget().Count() == 0)
                    shown = true;
            });
            if (on)
                *ev += h;
            else
                ev->RemoveOwner(this);
        }
    }

public:
    UIHandler* host = nullptr;
};

class UIHandlerTest : public ::testing::Test {
protected:
    UIHandlerTest() {
        g_trace = &trace;
        Engine::Input::Reset();
        // Open falls back to Idle after 0.25 s, while Close lasts 0.5 s and names no next state.
        // That 0.5 s is the delay the destroy test counts against.
        Engine::AnimatorController::Register(Engine::AnimatorController::Parse(
            "TestWindow",
            "kind,state,length,loop,next\nstate,Idle,1,1,\nstate,Open,0.25,0,Idle\nstate,Close,0.5,0,\n"));
        GameObject::Create("EventManager")->AddComponent<EventManager>();
        for (const char* name : {"HWItemInfo", "HWItemInfoSmall", "HWInventory", "HWPauseMenu", "HWStartLevel"})
            rt.RegisterTemplate(std::string("Test") + name, [name](Engine::GameObject& root) {
                // The animator is added before the window so that it is already there when the
                // window's Awake looks for it.
                root.AddComponent<Engine::Animator>("TestWindow");
                TraceWindow* w = nullptr;
                const std::string n = name;
                if (n == "HWItemInfo") w = root.AddComponent<HWItemInfo>();
                if (n == "HWItemInfoSmall") w = root.AddComponent<HWItemInfoSmall>();
                if (n == "HWInventory") w = root.AddComponent<HWInventory>();
                if (n == "HWPauseMenu") w = root.AddComponent<HWPauseMenu>();
                if (n == "HWStartLevel") w = root.AddComponent<HWStartLevel>();
                // Setting the flag after the component is added is early enough, since Widget
                // reads it only in Show and Hide. HWStartLevel alone stays out of the open set.
                w->_addToStack = n != "HWStartLevel";
            });
        auto* root = GameObject::Create("UI");
        root->AddComponent<Engine::Canvas>();
        host = root->AddComponent<UIHandler>();
        // HWStartLevel is registered but left out of this list, so tests that step the runtime,
        // and so run the host's Start, get no start window among the children.
        host->_windowsPrefabs = {"TestHWItemInfo", "TestHWItemInfoSmall", "TestHWInventory", "TestHWPauseMenu"};
        other = root->AddComponent<OtherGroup>();
        other->host = host;
    }
    // Members die in reverse order, the trace before the runtime. Clearing the pointer first keeps
    // a Note made during the runtime's teardown from writing into a dead vector.
    ~UIHandlerTest() override { g_trace = nullptr; }

    using GameObject = Engine::GameObject;
    Engine::Runtime rt;
    std::vector<std::string> trace;
    UIHandler* host = nullptr;
    OtherGroup* other = nullptr;
};

TEST_F(UIHandlerTest, CreateWindowTakesTheFirstTemplateContainingTheClassName) {
    auto args = std::make_shared<ObjectArray>(ObjectArray{std::any(7), std::any()});
    GameObject* w = host->CreateWindow<HWItemInfo>(args);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Name(), "TestHWItemInfo(Clone)");
    EXPECT_EQ(w->transform().parent(), &host->transform());
    EXPECT_EQ(trace, (std::vector<std::string>{"HWItemInfo.Awake", "HWItemInfo.Init(2)", "HWItemInfo.Show"}));
    EXPECT_EQ(w->GetComponent<HWItemInfo>()->args, args);  // the array itself travels
    // "HWItemInfoSmall" contains "HWItemInfo": listed first, it is taken.
    host->_windowsPrefabs = {"TestHWItemInfoSmall", "TestHWItemInfo"};
    GameObject* small = host->CreateWindow<HWItemInfo>(nullptr);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->Name(), "TestHWItemInfoSmall(Clone)");
    // The copy carries HWItemInfoSmall, so the search for an HWItemInfo component fails. The host
    // then logs an error and still returns the copy, without calling Init or Show on it.
    EXPECT_EQ(small->GetComponent<HWItemInfo>(), nullptr);
}

// None of the four listed names contains "HPShop", so no copy is made; the empty capture covers
// every log level, not just errors.
TEST_F(UIHandlerTest, NoMatchReturnsNoneSilently) {
    Engine::LogCapture cap;
    EXPECT_EQ(host->CreateWindow<HPShop>(nullptr), nullptr);
    EXPECT_EQ(cap.Entries().size(), 0u);
    EXPECT_EQ(host->transform().childCount(), 0);
}

TEST_F(UIHandlerTest, FormWithoutArgumentsLogsAndShowsEveryMatchWithoutInit) {
    Engine::LogCapture cap;
    host->CreateWindow<HWItemInfo>();
    EXPECT_EQ(cap.Count(Engine::LogLevel::Error, "HWItemInfo"), 1);
    // Both item templates match and are copied, but the small one has no HWItemInfo component to
    // show, so its trace stops at Awake.
    EXPECT_EQ(trace, (std::vector<std::string>{"HWItemInfo.Awake", "HWItemInfo.Show", "HWItemInfoSmall.Awake"}));
    EXPECT_EQ(host->transform().childCount(), 2);
    // The class name is logged before the search starts, so it appears even though no template
    // matches.
    host->CreateWindow<HPShop>();
    EXPECT_EQ(cap.Count(Engine::LogLevel::Error, "HPShop"), 1);
}

// The set counts widgets, not classes: two inventories make 2, showing one again changes nothing,
// and hiding it twice takes away only one.
TEST_F(UIHandlerTest, OpenWindowSetFollowsShowAndHide) {
    GameObject* a = host->CreateWindow<HWInventory>(nullptr);
    GameObject* b = host->CreateWindow<HWInventory>(nullptr);
    ASSERT_NE(a, b);
    EXPECT_EQ(host->StackWidget().Count(), 2);
    auto* wa = a->GetComponent<HWInventory>();
    wa->Show();  // already in the set
    EXPECT_EQ(host->StackWidget().Count(), 2);
    wa->Hide();
    wa->Hide();  // closing: ignored
    EXPECT_EQ(host->StackWidget().Count(), 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "HWInventory.Hide"), 1);
    // No step has run since Hide, so the object still exists and its animator is already in the
    // close state.
    EXPECT_TRUE(wa->Animator()->IsInState("Close"));
}

// At scale 0 game time stands still, so the window can only go away if the wait runs on real time.
TEST_F(UIHandlerTest, AClosedWindowIsDestroyedAfterItsCloseStateLengthEvenWhilePaused) {
    for (float scale : {1.f, 0.f}) {
        SCOPED_TRACE(scale);
        Engine::Time::SetTimeScale(scale);
        Engine::Ref<GameObject> w = host->CreateWindow<HWInventory>(nullptr);
        rt.Step(0.1f);
        w->GetComponent<HWInventory>()->Hide();
        for (int i = 0; i < 4; ++i) rt.Step(0.1f);  // 0.4 s of the 0.5 s close
        EXPECT_TRUE(w.IsValid());
        // These two steps bring the total to 0.6 s, past the 0.5 s close with a step to spare.
        rt.Step(0.1f);
        rt.Step(0.1f);
        EXPECT_FALSE(w.IsValid());
    }
    // The scale is global, and the last round leaves it at 0, which would keep later tests paused.
    Engine::Time::SetTimeScale(1.f);
}

// Event 14 comes first when hiding and last when showing, and events 20 and 21 swap places between
// the two orders.
TEST_F(UIHandlerTest, HudEventsRunInTheStatedOrdersAndTheOtherGroupWaitsForTheLastModal) {
    GameObject* a = host->CreateWindow<HWItemInfo>(nullptr);
    EXPECT_EQ(other->events, (std::vector<std::string>{"14-", "19-", "21-", "20-", "22-"}));
    GameObject* b = host->CreateWindow<HWInventory>(nullptr);
    EXPECT_FALSE(other->shown);
    other->events.clear();
    // Takes the count from 2 to 1 before the events go out, so "14+" arrives but is refused.
    // Hiding the second window brings the count to 0 and the same event is accepted.
    a->GetComponent<HWItemInfo>()->Hide();
    EXPECT_EQ(other->events, (std::vector<std::string>{"19+", "20+", "21+", "22+", "14+"}));
    EXPECT_FALSE(other->shown);  // the second modal window is still open
    b->GetComponent<HWInventory>()->Hide();
    EXPECT_TRUE(other->shown);
}

TEST_F(UIHandlerTest, GetPanelMatchesTheExactClassOnly) {
    auto* special = GameObject::Create("Special", &host->transform())->AddComponent<HPShopSpecial>();
    host->_panels = {special};
    // The only panel listed is a subclass, and the lookup compares typeid, so asking for the base
    // class finds nothing until a plain HPShop is added.
    EXPECT_EQ(host->GetPanel<HPShop>(), nullptr);
    EXPECT_EQ(host->GetPanel<HPShopSpecial>(), special);
    auto* shop = GameObject::Create("Shop", &host->transform())->AddComponent<HPShop>();
    host->_panels.emplace_back(shop);
    EXPECT_EQ(host->GetPanel<HPShop>(), shop);
    EXPECT_EQ(host->GetPanelNamed("HPShop"), shop);
}

TEST_F(UIHandlerTest, HubEventsOpenThePauseMenuAndTheInventoryAndMoveTheHudGroups) {
    Dispatcher::Send(HEvent::UI_PAUSE_MENU, std::any(false));
    EXPECT_EQ(host->transform().childCount(), 0);
    Dispatcher::Send(HEvent::UI_PAUSE_MENU, std::any(true));
    ASSERT_EQ(host->transform().childCount(), 1);
    EXPECT_EQ(host->transform().GetChild(0)->gameObject().GetComponent<HWPauseMenu>()->args, nullptr);

    auto* items = GameObject::Create("Items")->AddComponent<ButtonItems>();
    items->OnClick();
    // The pause menu is child 0, so the inventory opened by the click is child 1. It gets three
    // arguments: two empty values and the int 0.
    auto* inv = host->transform().GetChild(1)->gameObject().GetComponent<HWInventory>();
    ASSERT_NE(inv, nullptr);
    ASSERT_EQ(inv->args->size(), 3u);
    EXPECT_FALSE((*inv->args)[0].has_value());
    EXPECT_FALSE((*inv->args)[1].has_value());
    EXPECT_EQ(std::any_cast<int>((*inv->args)[2]), 0);

    auto group = [](const char* n) {
        auto* g = GameObject::Create(n);
        g->AddComponent<Engine::CanvasGroup>();
        return g;
    };
    // Up to here these references were empty, although both windows had already sent the hide
    // events; the host's handlers have to cope with missing groups.
    host->_rightGroup = group("right");
    host->_rightBottomGroup = group("rightBottom");
    host->_offersPanel = group("offers");
    host->_leftGroup = group("left");
    auto* bottom = GameObject::Create("bottom")->AddComponent<BottomGroup>();
    auto* b1 = GameObject::Create("b1");
    bottom->_buttons = {b1};
    // Hiding takes two forms. The right and offers groups drop to alpha 0, with the right group
    // still blocking raycasts, while the left group and the bottom buttons are deactivated.
    Widget::HideHUD();
    EXPECT_EQ(host->_rightGroup->GetComponent<Engine::CanvasGroup>()->alpha, 0.f);
    EXPECT_EQ(host->_rightBottomGroup->GetComponent<Engine::CanvasGroup>()->alpha, 0.f);
    EXPECT_EQ(host->_offersPanel->GetComponent<Engine::CanvasGroup>()->alpha, 0.f);
    EXPECT_TRUE(host->_rightGroup->GetComponent<Engine::CanvasGroup>()->blocksRaycasts);
    EXPECT_FALSE(host->_leftGroup->activeSelf());
    EXPECT_FALSE(b1->activeSelf());
    Widget::ShowHUD();
    EXPECT_EQ(host->_offersPanel->GetComponent<Engine::CanvasGroup>()->alpha, 1.f);
    EXPECT_TRUE(host->_leftGroup->activeSelf());
    EXPECT_TRUE(b1->activeSelf());
}

// A unit that notes which of its objects a tap reached.
class TapUnit : public Engine::Component, public ITapWindow {
public:
    std::vector<std::string>* order = nullptr;
    void OpenTapWindow(UIHandler&, Engine::GameObject& tapped) override { order->push_back("unit " + tapped.Name()); }
};

// The collider has no unit of its own, so the search climbs to its parent, yet the unit is handed
// the collider as the tapped object. The building openers run whether or not a unit was found:
// three entries for the collider, two for the tree and none for null.
TEST_F(UIHandlerTest, WorldTapsAskTheNearestUnitThenTheBuildingOpenersAndIgnoreNone) {
    std::vector<std::string> order;
    auto& hooks = UIHandler::Hooks();
    hooks.showRebuildInfo = [&](UIHandler&, GameObject*) { order.push_back("rebuild"); };
    hooks.showBuildInfo = [&](UIHandler&, GameObject*) { order.push_back("build"); };
    auto* hero = GameObject::Create("hero");
    hero->AddComponent<TapUnit>()->order = &order;
    auto* collider = GameObject::Create("collider", &hero->transform());
    auto* tree = GameObject::Create("tree");
    EventManager::TriggerEvent("UserClick", collider, "");
    EventManager::TriggerEvent("UserClick", tree, "");
    EventManager::TriggerEvent("UserClick", nullptr, "");
    EXPECT_EQ(order, (std::vector<std::string>{"unit collider", "rebuild", "build", "rebuild", "build"}));
}

TEST_F(UIHandlerTest, StartOpensTheStartWindowWithTheLevelNumber) {
    host->_windowsPrefabs.push_back("TestHWStartLevel");
    int counters = 0;
    UIHandler::Hooks().resetHeroCounters = [&] { ++counters; };
    // One step is enough to run the host's Start, which calls the counter hook once and opens the
    // start window as the first child.
    rt.Step(0.02f);
    // The hooks are static and this one refers to a local variable, so it is cleared before that
    // variable goes out of scope.
    UIHandler::Hooks() = {};
    EXPECT_EQ(counters, 1);
    auto* start = host->transform().GetChild(0)->gameObject().GetComponent<HWStartLevel>();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(std::any_cast<int>((*start->args)[0]), 1);  // saved level 0 is level 1
}

TEST_F(UIHandlerTest, DestroyedHostLeavesNoSubscriptions) {
    const size_t hub = Dispatcher::OnPauseMenu.Count();
    Engine::Object::DestroyImmediate(&host->gameObject());
    // Compared with the count taken before, so other subscribers do not matter; exactly one
    // handler must go. The tap event must end with none at all.
    EXPECT_EQ(Dispatcher::OnPauseMenu.Count(), hub - 1);
    EXPECT_EQ(EventManager::instance()->eventDictionary["UserClick"].Count(), 0u);
}

}  // namespace
