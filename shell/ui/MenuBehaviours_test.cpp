/*
 * Runs the menu behaviours inside a small runtime with a silent audio device, advancing it by hand
 * in steps of a sixtieth of a second. Events are observed through a listener on "ButtonPressed" or
 * sent directly with TriggerEvent, as a button would send them. The level chooser has its own
 * fixture, which adds the templates and scenes its pictures and toggles need. Several tests build
 * their objects first and then step once before they check anything.
 */
#include "shell/ui/MenuBehaviours.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/ui/Selectable.h"
#include "shell/AudioManager.h"
#include "shell/DataManager.h"
#include "shell/EventManager.h"
#include "shell/GameData.h"
#include "shell/Saver.h"
#include "shell/ui/UIHandler.h"
#include "shell/ui/UpdaterStateButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::GameObject;

class MenuBehavioursTest : public ::testing::Test {
protected:
    MenuBehavioursTest() {
        Engine::Log::SetEcho(false);
        Engine::AudioDevice::OpenSilent();
        // The scene supplies the event and data managers, and is loaded and stepped before the
        // fixture registers its own listener.
        rt.RegisterScene("S", [](Engine::Scene&) {
            GameObject::Create("EventManager")->AddComponent<EventManager>();
            GameObject::Create("DataManager")->AddComponent<DataManager>();
        });
        rt.LoadSceneNow("S");
        rt.Step(1.f / 60);
        EventManager::StartListening("ButtonPressed", EventListener(&listener, &Listener::On));
    }
    ~MenuBehavioursTest() override {
        // One test sets the time scale to 0; resetting it here keeps that from reaching the next
        // test.
        Engine::Time::SetTimeScale(1);
        rt.Shutdown();
    }
    // Records the names in the order in which their events arrive, so tests can check both count
    // and order.
    struct Listener {
        std::vector<std::string> pressed;
        void On(GameObject*, const std::string& name) { pressed.push_back(name); }
    } listener;
    Engine::Runtime rt;
};

TEST_F(MenuBehavioursTest, APressRaisesItsEventAtOnceOrAfterItsClipInRealTime) {
    auto* plain = GameObject::Create("Pause")->AddComponent<ButtonHandler>();
    plain->ButtonPressed("Pause");
    // No clip is set, so the coroutine does not wait and the event is there without a step.
    EXPECT_EQ(listener.pressed, std::vector<std::string>{"Pause"});

    GameObject* go = GameObject::Create("AudioManager");
    auto* director = go->AddComponent<AudioManager>();
    director->soundSource = go->AddComponent<Engine::AudioSource>();
    auto* sounded = GameObject::Create("Resume")->AddComponent<ButtonHandler>();
    sounded->audioClip = Engine::AudioClip::Silence("click", 1);
    rt.Step(1.f / 60);
    Engine::Time::SetTimeScale(0);  // paused: the wait is in real time
    sounded->ButtonPressed("Resume");
    // 50 steps are about 0.83 s, short of the one-second clip, so only "Pause" has arrived. The 20
    // further steps bring the total to about 1.17 s, past its end.
    for (int i = 0; i < 50; ++i) rt.Step(1.f / 60);
    EXPECT_EQ(listener.pressed.size(), 1u);
    for (int i = 0; i < 20; ++i) rt.Step(1.f / 60);
    EXPECT_EQ(listener.pressed, (std::vector<std::string>{"Pause", "Resume"}));

    // Destroyed while its clip plays, a handler raises nothing.
    sounded->ButtonPressed("Late");
    Engine::Object::Destroy(&sounded->gameObject());
    // 90 steps are 1.5 s, longer than the clip, so a surviving wait would have raised "Late" by
    // now.
    for (int i = 0; i < 90; ++i) rt.Step(1.f / 60);
    EXPECT_EQ(listener.pressed.size(), 2u);
}

TEST_F(MenuBehavioursTest, PaginationShowsOneDotPerPage) {
    GameObject* dots = GameObject::Create("Dots");
    for (int i = 0; i < 5; ++i) GameObject::Create("Dot", &dots->transform());
    GameObject* pages = GameObject::Create("Pages");
    // With three pages for five dots, the dots at index 0 to 2 stay on and those at 3 and 4 go
    // off.
    for (int i = 0; i < 3; ++i) GameObject::Create("Page", &pages->transform());
    dots->AddComponent<PaginationActiveControl>()->_transform = pages;
    rt.Step(1.f / 60);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(dots->transform().GetChild(i)->gameObject().activeSelf(), i < 3) << i;
}

TEST_F(MenuBehavioursTest, MailTextsEscapeABlankAsPercentTwenty) {
    EXPECT_EQ(SendEmail::EscapeURLMod("Help me"), "Help%20me");
    // Plus is byte 2B and ampersand is byte 26; both would have a meaning of their own in a web
    // address.
    EXPECT_EQ(SendEmail::EscapeURLMod("a+b&c"), "a%2Bb%26c");
}

TEST_F(MenuBehavioursTest, TheMainMenuOpensAndClosesItsCredits) {
    GameObject* credits = GameObject::Create("Credits");
    // Starts hidden, so that opening is a visible change.
    credits->SetActive(false);
    auto* menu = GameObject::Create("Menu")->AddComponent<MainMenu>();
    menu->creditsMenu = credits;
    rt.Step(1.f / 60);
    EventManager::TriggerEvent("ButtonPressed", nullptr, "OpenCredits");
    EXPECT_TRUE(credits->activeSelf());
    EventManager::TriggerEvent("ButtonPressed", nullptr, "CloseCredits");
    EXPECT_FALSE(credits->activeSelf());
}

// A stand-in shop panel of the test scene, found by its class name.
class HPShop : public Widget {
public:
    int shown = 0;
    void Show() override { ++shown; }
};

// Stands in for the window around the buy button and counts how often its hand is taken away.
struct Holder : Engine::Component, IUpgradeHandHolder {
    int hidden = 0;
    void HideUpgradeHand() override { ++hidden; }
};

TEST_F(MenuBehavioursTest, TheShopShortcutOpensTheShopOnlyFromAnUnusableButtonAfterTheFirstItem) {
    Saver saver;
    Game::Data::saver = &saver;
    auto* host = GameObject::Create("UI")->AddComponent<UIHandler>();
    auto* shop = GameObject::Create("Shop", &host->transform())->AddComponent<HPShop>();
    host->_panels.emplace_back(shop);
    GameObject* window = GameObject::Create("Window");
    // The holder sits on the button's parent, which checks that the shortcut looks upwards from
    // its own object.
    auto* holder = window->AddComponent<Holder>();
    GameObject* buy = GameObject::Create("Buy", &window->transform());
    auto* button = buy->AddComponent<Engine::Button>();
    auto* shortcut = buy->AddComponent<OpenShopClick>();
    shortcut->_button = button;
    rt.Step(1.f / 60);
    struct Case {
        bool newItem, interactable;
        int opens;
    };
    // The first case stops because no new item has been shown, the second because the button is
    // usable. Only the third passes both conditions, and there the hand and the shop each react
    // once.
    for (const Case c : {Case{false, false, 0}, Case{true, true, 0}, Case{true, false, 1}}) {
        saver.newItem = c.newItem;
        button->SetInteractable(c.interactable);
        shop->shown = holder->hidden = 0;
        shortcut->Click();
        EXPECT_EQ(shop->shown, c.opens) << c.newItem << c.interactable;
        EXPECT_EQ(holder->hidden, c.opens);
    }
    // A press that began on a usable button opens nothing, even when the buy
    // made it unusable before the click.
    saver.newItem = true;
    shop->shown = 0;
    Engine::PointerEventData e;
    button->SetInteractable(true);
    // The press begins while the button is usable and the click arrives after it has become
    // unusable, the sequence a successful purchase leaves behind.
    shortcut->OnPointerDown(e);
    button->SetInteractable(false);
    shortcut->OnPointerClick(e);
    EXPECT_EQ(shop->shown, 0);
    // This press begins with the button already unusable, so the remembered state is replaced and
    // the click opens the shop.
    shortcut->OnPointerDown(e);
    shortcut->OnPointerClick(e);
    EXPECT_EQ(shop->shown, 1);
    // The global points at this test's local saver, so it is cleared before the saver is
    // destroyed.
    Game::Data::saver = nullptr;
}

// Level pictures "L1".."L3" with scenes of the same names, and toggle templates.
class LevelChooseTest : public MenuBehavioursTest {
protected:
    LevelChooseTest() {
        for (const char* name : {"L1", "L2", "L3"}) {
            rt.RegisterTemplate(name, [](GameObject&) {});
            rt.RegisterScene(name, [](Engine::Scene&) {});
        }
        // Both templates carry a Toggle because ShowToggles recognises the children it must clear
        // by that component.
        rt.RegisterTemplate("On", [](GameObject& root) { root.AddComponent<Engine::Toggle>(); });
        rt.RegisterTemplate("Off", [](GameObject& root) { root.AddComponent<Engine::Toggle>(); });
    }
    LevelChoose* Chooser(std::vector<std::string> opened, std::vector<std::string> levels = {"L1", "L2", "L3"}) {
        DataManager::instance()->progress.openedLevels = std::move(opened);
        GameObject* root = GameObject::Create("Chooser");
        // The object stays inactive while its fields are filled, and is activated only then, so
        // OnEnable and Start find the chooser complete.
        root->SetActive(false);
        auto* c = root->AddComponent<LevelChoose>();
        c->togglesFolder = GameObject::Create("Toggles", &root->transform());
        c->activeTogglePrefab = "On";
        c->inactiveTogglePrefab = "Off";
        c->levelFolder = GameObject::Create("Levels", &root->transform());
        // Gives the first DisplayLevel an old picture to replace, and shows by its name whether a
        // replacement took place.
        c->currentLevel = GameObject::Create("Placeholder", &c->levelFolder->transform());
        c->prevLevelButton = GameObject::Create("Prev", &root->transform())->AddComponent<Engine::Button>();
        c->nextLevelButton = GameObject::Create("Next", &root->transform())->AddComponent<Engine::Button>();
        c->levelsPrefabs = std::move(levels);
        root->SetActive(true);
        rt.Step(1.f / 60);
        return c;
    }
    // Counts the greyed toggle as well, unlike ActiveToggles.
    static int Toggles(const LevelChoose& c) { return c.togglesFolder->transform().childCount(); }
};

TEST_F(LevelChooseTest, OpensAfterTheLastOpenedLevelAndStepsWithinTheOpenedOnes) {
    struct Case {
        std::vector<std::string> opened;
        int max, toggles;
    };
    // Nothing opened gives one active and one greyed toggle. L1 opened makes L2 reachable, so two
    // active and one greyed. With all three opened there is no next level to grey, so three
    // active. The unknown name X is treated like an empty list.
    for (const Case& c : {Case{{}, 0, 2}, Case{{"L1"}, 1, 3}, Case{{"L1", "L2", "L3"}, 2, 3}, Case{{"X"}, 0, 2}}) {
        SCOPED_TRACE(c.max);
        LevelChoose* chooser = Chooser(c.opened);
        EXPECT_EQ(chooser->MaxActiveLevel(), c.max);
        EXPECT_EQ(chooser->Displayed(), c.opened.empty() || c.opened.back() == "X" ? 0 : c.max);
        EXPECT_EQ(Toggles(*chooser), c.toggles);
        // Each chooser listens to the same event, so it is removed before the next one is built
        // and cannot answer the events sent below.
        Engine::Object::Destroy(&chooser->gameObject());
        rt.Step(1.f / 60);
    }

    // With L1 opened the chooser starts on L2 at index 1, the furthest reachable, so only the way
    // back is open.
    LevelChoose* chooser = Chooser({"L1"});
    EXPECT_EQ(chooser->currentLevel->Name(), "L2");
    EXPECT_TRUE(chooser->prevLevelButton->interactable());
    EXPECT_FALSE(chooser->nextLevelButton->interactable());
    EXPECT_TRUE(chooser->ActiveToggles()[1]->isOn());
    EventManager::TriggerEvent("ButtonPressed", nullptr, "Prev");
    EXPECT_EQ(chooser->Displayed(), 0);
    EXPECT_EQ(chooser->currentLevel->Name(), "L1");
    EXPECT_TRUE(chooser->ActiveToggles()[0]->isOn());
    EXPECT_FALSE(chooser->ActiveToggles()[1]->isOn());
    chooser->DisplayPrevLevel();  // at the first: nothing
    EXPECT_EQ(chooser->Displayed(), 0);
    EXPECT_FALSE(chooser->prevLevelButton->interactable());
    // Start loads the scene named after the shown picture, which is L1 after the step back. The
    // steps that follow let the requested load take effect.
    EventManager::TriggerEvent("ButtonPressed", nullptr, "Start");
    rt.Step(1.f / 60);
    rt.Step(1.f / 60);
    EXPECT_EQ(rt.ActiveScene().name(), "L1");
}

TEST_F(LevelChooseTest, WithoutLevelsItSaysSoAndShowsNothing) {
    LevelChoose* chooser = Chooser({}, {});
    // Start returns before it touches the index, the toggles or the picture, so -1, the empty
    // folder and the placeholder all remain.
    EXPECT_EQ(chooser->MaxActiveLevel(), -1);
    EXPECT_EQ(Toggles(*chooser), 0);
    EXPECT_EQ(chooser->currentLevel->Name(), "Placeholder");
}

TEST_F(MenuBehavioursTest, MagicInfoPlaysOnlyWhileItsButtonShowsUnusable) {
    GameObject* go = GameObject::Create("Magic");
    auto* animator = go->AddComponent<Engine::Animator>("Panel");
    auto* state = go->AddComponent<UpdaterStateButton>();
    auto* magic = go->AddComponent<MagicInfo>();
    magic->_animation = animator;
    magic->_state = "Open";
    magic->_updaterStateButton = state;
    rt.Step(1.f / 60);
    // The usable state is tried first, while the animator has not yet entered "Open"; after a play
    // the negative check would prove nothing.
    state->SetIsCustomInteractable(true);
    magic->Play();
    EXPECT_FALSE(animator->IsInState("Open"));
    state->SetIsCustomInteractable(false);
    magic->Play();
    EXPECT_TRUE(animator->IsInState("Open"));
}

}  // namespace
