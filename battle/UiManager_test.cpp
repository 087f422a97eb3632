/*
 * Drives a real runtime frame by frame with fed pointer input and checks what the battle input
 * reports. A fixture builds a camera, the string bus and a UiManager, and its listeners append bus
 * events to one list that the tests read and clear. Gestures follow the path from pointer to pick
 * to event, while pause, resume and end-of-level requests mostly enter through the bus, as a
 * button press would. Time passes only when a test steps frames, so delays are checked a few
 * frames before and after they fall due. Hooks, dispatcher handlers and the time scale outlive a
 * single test, so the fixture resets them.
 */
#include "battle/UiManager.h"

#include "battle/AiBehavior.h"
#include "battle/MonsterReward.h"
#include "battle/TapArea.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "shell/DataManager.h"
#include "shell/Dispatcher.h"
#include "shell/EventManager.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

namespace {

// Counts the colliders that enter its trigger.
class ZoneProbe : public Engine::Component {
public:
    int entered = 0;
    void OnTriggerEnter2D(Engine::Collider2D& /*other*/) override { ++entered; }
};

// A button that closes its window on the click, as "Next" of a reward window.
class CloseButton : public Engine::Component, public Engine::IPointerClickHandler {
public:
    Engine::GameObject* window = nullptr;
    void OnPointerClick(Engine::PointerEventData& /*e*/) override { window->SetActive(false); }
};

struct Raised {
    std::string event;
    Engine::GameObject* obj;
    std::string param;
};

// A camera at the origin (size 5 in a 540 x 960 window), the string bus with
// a recorder and the battle input.
class UiManagerTest : public ::testing::Test {
protected:
    // The runtime member exists before this body runs, so objects can be created here. The bus
    // object comes first, then the listeners, then the input, and a closing frame lets them all
    // run once before a test starts.
    UiManagerTest() {
        Engine::Input::Reset();
        Engine::Screen::SetSize(540, 960);
        Engine::UISystem::SetScreenSize(540, 960);
        Engine::UISystem::SetPointerYUp(false);
        Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
        Engine::GameObject::Create("Events")->AddComponent<EventManager>();
        for (const char* e : {"UserClick", "UserUiClick", "GamePaused", "SceneQuit"})
            EventManager::StartListening(e, EventListener([this, e](Engine::GameObject* o, const std::string& p) {
                                             // The lambda keeps this, so the recorder is valid
                                             // only as long as the fixture. Events are stored in
                                             // the order they are raised, with the object pointer
                                             // as it was then; a test must not dereference it
                                             // after destroying that object.
                                             raised.push_back({e, o, p});
                                         }));
        input = Engine::GameObject::Create("UiManager")->AddComponent<UiManager>();
        Frame();
    }
    ~UiManagerTest() override {
        // Hooks set by a test capture its local variables by reference, and those are gone when
        // this destructor runs. Emptying the hooks and the dispatcher here keeps later code from
        // calling into them, and the scale is put back because a pause test may leave time
        // stopped.
        UiManager::Hooks() = {};
        Engine::Time::SetTimeScale(1);
        Dispatcher::ClearAll();
    }
    void Frame(int n = 1) {
        // One step is 1/60 s, so a delay of 0.6 s falls due around frame 36. Tests stay a frame or
        // more away from such an edge, since the summed floats need not land on it exactly.
        for (int i = 0; i < n; ++i) rt.Step(1.f / 60);
    }
    // A tagged box of one world unit at the window point's world position.
    Engine::GameObject* Tagged(const char* name, Engine::Vector2 window) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        const Engine::PointF w = Engine::Camera::main()->WindowToWorld({window.x, window.y});
        go->transform().SetPosition({w.x, w.y, 0});
        go->SetTag("UnitInfo");
        go->AddComponent<Engine::BoxCollider2D>();
        // The new box goes through one frame at its final position before the caller taps it.
        Frame();
        return go;
    }
    // A square image of `size` pixels centred in its parent.
    static Engine::GameObject* Centred(const char* name, Engine::Transform* parent, float size) {
        Engine::GameObject* go = Engine::GameObject::Create(name, parent);
        Engine::RectTransform::Of(*go).Place({0.5f, 0.5f}, {0, 0}, {size, size});
        go->AddComponent<Engine::Image>();
        return go;
    }
    // Press and release fall in separate frames, so the input sees the press in one update and the
    // release in the next. The move is fed before the release, which puts the pointer at its end
    // point when the gesture is judged.
    void Gesture(Engine::Vector2 from, Engine::Vector2 to) {
        Engine::Input::FeedPointerDown(from);
        Frame();
        Engine::Input::FeedPointerMove(to);
        Engine::Input::FeedPointerUp(to);
        Frame();
    }
    // Returns the parameters of the events with this name, oldest first. It sees just what was
    // recorded since the last raised.clear(), so a test that clears in between checks the later
    // part alone.
    std::vector<std::string> Events(const std::string& name) const {
        std::vector<std::string> out;
        for (const Raised& r : raised)
            if (r.event == name) out.push_back(r.param);
        return out;
    }

    Engine::Runtime rt;
    UiManager* input = nullptr;
    std::vector<Raised> raised;
};

// The limit is inclusive: 50 pixels still count as a tap and 51 do not. Ten world units fill the
// 960 pixel height, so the box spans x 222 to 318; the end points 255, 305 and 306 all lie on it
// and the length alone decides.
TEST_F(UiManagerTest, ATapUpToFiftyPixelsPicksTheObjectAndALongerDragRaisesNothing) {
    Engine::GameObject* hero = Tagged("Hero", {270, 480});
    struct Case {
        float dx;
        bool click;
    } cases[] = {{0, true}, {50, true}, {51, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        raised.clear();
        Gesture({255, 480}, {255 + c.dx, 480});  // both ends on the one-unit box (96 px wide)
        ASSERT_EQ(raised.size(), c.click ? 1u : 0u);
        if (c.click) {
            EXPECT_EQ(raised[0].event, "UserClick");
            EXPECT_EQ(raised[0].obj, hero);
        }
    }
    raised.clear();
    // A tap that hits nothing still raises one event, with a null object, so listeners have to
    // accept null.
    Gesture({40, 100}, {40, 100});  // empty ground
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].obj, nullptr);
}

// The unit and the trigger zone both sit at the origin, which is the window point (270, 480). The
// tap area must therefore be found by the pick although the overlapping trigger never counts it.
TEST_F(UiManagerTest, ATapAreaPicksItsUnitButTakesNoPartInThePhysicsStep) {
    Engine::GameObject* unit = Engine::GameObject::Create("Goblin");
    unit->AddComponent<AiBehavior>();
    TapArea::Add(*unit, "UnitInfo", {1, 1});
    auto* zone = Engine::GameObject::Create("Zone")->AddComponent<ZoneProbe>();
    auto* trigger = zone->gameObject().AddComponent<Engine::CircleCollider2D>();
    trigger->isTrigger = true;
    // Several frames give the physics step the chance to report an overlap; a single one could
    // pass too early.
    Frame(3);
    EXPECT_EQ(zone->entered, 0);
    Gesture({270, 480}, {270, 480});
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].obj, unit);
    Frame(3);
    EXPECT_EQ(zone->entered, 0);
}

TEST_F(UiManagerTest, PickRulesRewardGivesNoneAndHooksAnswerInTheirOrder) {
    Engine::GameObject* chest = Tagged("Chest", {100, 200});
    chest->AddComponent<MonsterReward>();
    // The chest carries the pick tag, so it is not skipped; it is the reward component that turns
    // the answer into none.
    EXPECT_EQ(UiManager::GetHittedObject({chest->GetComponent<Engine::Collider2D>()}), nullptr);

    Engine::GameObject* slot = Tagged("Slot", {400, 700});
    Engine::GameObject* resting = Engine::GameObject::Create("RestingHero");
    // An engaged optional ends the search with its object, even a null one, while nullopt passes
    // the question on. Here the slot stands in for another object, so the result differs from the
    // collider's own object.
    UiManager::Hooks().healHome = [&](Engine::GameObject& go) -> std::optional<Engine::GameObject*> {
        if (&go == slot) return resting;
        return std::nullopt;
    };
    Engine::Collider2D* slotCollider = slot->GetComponent<Engine::Collider2D>();
    EXPECT_EQ(UiManager::GetHittedObject({slotCollider}), resting);
    // An untagged collider is skipped; the first tagged one decides alone.
    slot->SetTag("Untagged");
    // Had the untagged slot still been asked, the hook would have answered with the resting hero.
    // A null result thus shows that the slot was passed over and the chest decided.
    EXPECT_EQ(UiManager::GetHittedObject({slotCollider, chest->GetComponent<Engine::Collider2D>()}), nullptr);
}

// The panel covers the pointer and hides a tagged world object at the same point. Without a tagged
// icon the event still goes out as an interface click with no object, so the world behind is not
// picked in either case.
TEST_F(UiManagerTest, ATapOnTheInterfaceRaisesUserUiClickWithTheFirstActionIcon) {
    Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    Engine::GameObject* panel = Centred("Panel", &canvas->transform(), 400);
    Engine::GameObject* icon = Centred("Icon", &panel->transform(), 100);
    Tagged("Behind", {270, 480});
    Frame();
    Gesture({270, 480}, {270, 480});
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].event, "UserUiClick");
    EXPECT_EQ(raised[0].obj, nullptr);
    icon->SetTag("ActionIcon");
    raised.clear();
    Gesture({270, 480}, {270, 480});
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].obj, icon);
    // A press on the icon that ends within 50 pixels over empty ground is no
    // tap on the ground.
    Engine::RectTransform::Of(*panel).Place({0.5f, 0.5f}, {0, 0}, {100, 100});
    Frame();
    raised.clear();
    // The icon covers y 430 to 530, so the press at 500 is on it and the release at 545 is off it.
    // The 45 pixels are within the tap limit, which leaves the mismatch of the two ends as the
    // reason for silence.
    Gesture({270, 500}, {270, 545});
    EXPECT_TRUE(raised.empty());
}

// A press and a release in one frame (a slow frame, a scripted tap) on a button
// that closes its window: the window is gone when the field reads the press,
// whichever of the event system and the battle input runs first.
TEST_F(UiManagerTest, AOneFrameTapOnAButtonThatClosesItsWindowIsNoTapOnTheFieldBelow) {
    for (const bool eventsFirst : {false, true}) {
        SCOPED_TRACE(eventsFirst);
        // In the first pass the event system is created after the fixture's input. It stays alive
        // for the second pass, where a new input is created after it, which reverses the order.
        if (!eventsFirst) {
            Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        } else {  // a battle input made after the event system updates after it
            Engine::Object::Destroy(&input->gameObject());
            // The frame completes the destruction, so the old input does not answer the pointer
            // next to its replacement.
            Frame();
            input = Engine::GameObject::Create("UiManager")->AddComponent<UiManager>();
        }
        Engine::GameObject* castle = Tagged("Castle", {270, 480});
        Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        Engine::GameObject* window = Centred("Reward", &canvas->transform(), 400);
        Engine::GameObject* next = Centred("Next", &window->transform(), 100);
        next->AddComponent<CloseButton>()->window = window;
        Frame();
        raised.clear();
        // Both halves of the tap are queued before a single frame, unlike in Gesture.
        Engine::Input::FeedPointerDown({270, 480});
        Engine::Input::FeedPointerUp({270, 480});
        Frame();
        // The closed window proves that the button got its click; otherwise the check below could
        // pass because nothing happened at all.
        EXPECT_FALSE(window->activeSelf());
        for (const Raised& r : raised) EXPECT_NE(r.obj, castle) << r.event;
        // The field under the closed window answers the next tap.
        raised.clear();
        Gesture({270, 480}, {270, 480});
        ASSERT_EQ(raised.size(), 1u);
        EXPECT_EQ(raised[0].obj, castle);
        // Both passes use the same window point, so leftovers of the first would lie under the
        // taps of the second.
        Engine::Object::Destroy(canvas);
        Engine::Object::Destroy(castle);
        Frame();
    }
}

TEST_F(UiManagerTest, PauseOpensTheWindowAtOnceAndStopsTimeAfterTheDelay) {
    std::vector<bool> menu;
    Dispatcher::OnPauseMenu +=
        Dispatcher::OneArgHandler([&](const std::any& v) { menu.push_back(std::any_cast<bool>(v)); });
    EventManager::TriggerEvent("ButtonPressed", nullptr, "Pause");
    EXPECT_EQ(menu, std::vector<bool>{true});
    Frame(35);  // 0.58 s
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1);
    EXPECT_FALSE(input->paused);
    Frame(2);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0);
    EXPECT_EQ(Events("GamePaused"), std::vector<std::string>{"True"});
    raised.clear();
    Gesture({40, 100}, {40, 100});
    EXPECT_TRUE(raised.empty());  // paused: taps are not read
    EventManager::TriggerEvent("ButtonPressed", nullptr, "Resume");
    EXPECT_EQ(menu, (std::vector<bool>{true, false}));
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1);
    EXPECT_EQ(Events("GamePaused"), std::vector<std::string>{"False"});
}

TEST_F(UiManagerTest, ResumeWithinTheDelayKeepsTheGameRunning) {
    EventManager::TriggerEvent("ButtonPressed", nullptr, "Pause");
    Frame(18);  // 0.3 s
    EventManager::TriggerEvent("ButtonPressed", nullptr, "Resume");
    // The pause would have been due 0.3 s after the resume, and 40 frames cover 0.67 s. Checking
    // each frame also catches a stop that lasts only briefly.
    for (int i = 0; i < 40; ++i) {
        Frame();
        ASSERT_FLOAT_EQ(Engine::Time::TimeScale(), 1);
    }
    // Two reports arrive, and neither may say True.
    EXPECT_EQ(Events("GamePaused"), (std::vector<std::string>{"False", "False"}));
    EXPECT_FALSE(input->paused);
}

// The hook names two agents, and the monster's is left out to show that the info pause does not
// touch it. One hero is destroyed while held, so the resume has to step over its agent and still
// release the other.
TEST_F(UiManagerTest, InfoPauseHoldsOnlyTheHeroAgentsThatStillExist) {
    Engine::GameObject* a = Engine::GameObject::Create("HeroA");
    Engine::GameObject* b = Engine::GameObject::Create("HeroB");
    Engine::GameObject* monster = Engine::GameObject::Create("Monster");
    auto* agentA = a->AddComponent<Engine::NavMeshAgent>();
    auto* agentB = b->AddComponent<Engine::NavMeshAgent>();
    auto* agentM = monster->AddComponent<Engine::NavMeshAgent>();
    UiManager::Hooks().heroAgents = [&] { return std::vector<Engine::NavMeshAgent*>{agentA, agentB}; };
    EventManager::TriggerEvent("ButtonPressed", nullptr, "PauseInfo");
    EXPECT_TRUE(UiManager::isFightStopped);
    EXPECT_TRUE(agentA->isStopped());
    EXPECT_FALSE(agentM->isStopped());
    Engine::Object::Destroy(b);
    Frame();
    EventManager::TriggerEvent("ButtonPressed", nullptr, "ResumeInfo");
    EXPECT_FALSE(UiManager::isFightStopped);
    EXPECT_FALSE(agentA->isStopped());
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1);
}

TEST_F(UiManagerTest, RestartWhilePausedReloadsTheActiveSceneRunning) {
    bool built = false;
    rt.RegisterScene("Lvl1", [&](Engine::Scene&) { built = true; });
    rt.LoadSceneNow("Lvl1");
    // The first load has already set the flag; clearing it means that only the restart can set it
    // again.
    built = false;
    // The loaded scene gets its own input and bus, and the test works with these instead of the
    // fixture's input.
    auto* again = Engine::GameObject::Create("UiManager")->AddComponent<UiManager>();
    Engine::GameObject::Create("Events")->AddComponent<EventManager>();
    Frame();
    again->GoToPauseMenu();
    // Forty frames are 0.67 s, enough for the delayed pause to stop time before the restart.
    Frame(40);
    ASSERT_FLOAT_EQ(Engine::Time::TimeScale(), 0);
    again->RestartLevel();
    Frame();
    EXPECT_TRUE(built);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1);  // every scene load starts at time scale 1
}

}  // namespace

namespace {

// The older end flow: the menu after menuDisplayDelay, the game paused 0.6 s
// later, the pause windows closed; a victory records the scene once.
TEST_F(UiManagerTest, DefeatAndVictoryShowTheirMenuAfterTheDelayAndPause) {
    rt.RegisterScene("Lvl3", [](Engine::Scene&) {});
    rt.LoadSceneNow("Lvl3");
    Engine::GameObject::Create("Events")->AddComponent<EventManager>();
    auto* data = Engine::GameObject::Create("Data")->AddComponent<DataManager>();
    auto* ui = Engine::GameObject::Create("UiManager")->AddComponent<UiManager>();
    Engine::GameObject* defeat = Engine::GameObject::Create("DefeatMenu");
    Engine::GameObject* victory = Engine::GameObject::Create("VictoryMenu");
    defeat->SetActive(false);
    victory->SetActive(false);
    ui->defeatMenu = defeat;
    ui->victoryMenu = victory;
    std::vector<bool> menu;
    Dispatcher::OnPauseMenu +=
        Dispatcher::OneArgHandler([&](const std::any& v) { menu.push_back(std::any_cast<bool>(v)); });
    Frame();
    EventManager::TriggerEvent("Defeat", nullptr, "");
    // The default menu delay is 1 s: 55 frames stay below it and 61 frames, 1.02 s, pass it. The
    // 40 frames that follow take the separate 0.6 s pause delay past its end.
    Frame(55);  // 0.92 s
    EXPECT_FALSE(defeat->activeSelf());
    Frame(6);
    EXPECT_TRUE(defeat->activeSelf());
    EXPECT_EQ(menu, std::vector<bool>{false});
    Frame(40);
    EXPECT_TRUE(ui->paused);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0);
    EXPECT_FALSE(victory->activeSelf());

    ui->ResumeGame();
    EXPECT_FALSE(defeat->activeSelf());
    EXPECT_FALSE(ui->paused);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1);
    data->progress.openedLevels = {"Lvl1"};
    for (int round = 0; round < 2; ++round) {
        // The menu delay runs on scaled time, so the game has to be released before the next
        // victory, or a stopped clock would hold the menu back. The second round repeats the same
        // level to show that it is not added to the opened list twice.
        ui->ResumeGame();
        EventManager::TriggerEvent("Victory", nullptr, "");
        Frame(61);
    }
    EXPECT_TRUE(victory->activeSelf());
    EXPECT_EQ(data->progress.lastCompetedLevel, "Lvl3");
    EXPECT_EQ(data->progress.openedLevels, (std::vector<std::string>{"Lvl1", "Lvl3"}));
}

}  // namespace
