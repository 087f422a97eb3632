#include "shell/ui/MenuBehaviours.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "shell/AudioManager.h"
#include "shell/DataManager.h"
#include "shell/EventManager.h"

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
        rt.RegisterScene("S", [](Engine::Scene&) {
            GameObject::Create("EventManager")->AddComponent<EventManager>();
            GameObject::Create("DataManager")->AddComponent<DataManager>();
        });
        rt.LoadSceneNow("S");
        rt.Step(1.f / 60);
        EventManager::StartListening("ButtonPressed", EventListener(&listener, &Listener::On));
    }
    ~MenuBehavioursTest() override {
        Engine::Time::SetTimeScale(1);
        rt.Shutdown();
    }
    struct Listener {
        std::vector<std::string> pressed;
        void On(GameObject*, const std::string& name) { pressed.push_back(name); }
    } listener;
    Engine::Runtime rt;
};

TEST_F(MenuBehavioursTest, APressRaisesItsEventAtOnceOrAfterItsClipInRealTime) {
    auto* plain = GameObject::Create("Pause")->AddComponent<ButtonHandler>();
    plain->ButtonPressed("Pause");
    EXPECT_EQ(listener.pressed, std::vector<std::string>{"Pause"});

    GameObject* go = GameObject::Create("AudioManager");
    auto* director = go->AddComponent<AudioManager>();
    director->soundSource = go->AddComponent<Engine::AudioSource>();
    auto* sounded = GameObject::Create("Resume")->AddComponent<ButtonHandler>();
    sounded->audioClip = Engine::AudioClip::Silence("click", 1);
    rt.Step(1.f / 60);
    Engine::Time::SetTimeScale(0);  // paused: the wait is in real time
    sounded->ButtonPressed("Resume");
    for (int i = 0; i < 50; ++i) rt.Step(1.f / 60);
    EXPECT_EQ(listener.pressed.size(), 1u);
    for (int i = 0; i < 20; ++i) rt.Step(1.f / 60);
    EXPECT_EQ(listener.pressed, (std::vector<std::string>{"Pause", "Resume"}));

    // Destroyed while its clip plays, a handler raises nothing.
    sounded->ButtonPressed("Late");
    Engine::Object::Destroy(&sounded->gameObject());
    for (int i = 0; i < 90; ++i) rt.Step(1.f / 60);
    EXPECT_EQ(listener.pressed.size(), 2u);
}

TEST_F(MenuBehavioursTest, PaginationShowsOneDotPerPage) {
    GameObject* dots = GameObject::Create("Dots");
    for (int i = 0; i < 5; ++i) GameObject::Create("Dot", &dots->transform());
    GameObject* pages = GameObject::Create("Pages");
    for (int i = 0; i < 3; ++i) GameObject::Create("Page", &pages->transform());
    dots->AddComponent<PaginationActiveControl>()->_transform = pages;
    rt.Step(1.f / 60);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(dots->transform().GetChild(i)->gameObject().activeSelf(), i < 3) << i;
}

TEST_F(MenuBehavioursTest, MailTextsEscapeABlankAsPercentTwenty) {
    EXPECT_EQ(SendEmail::EscapeURLMod("Help me"), "Help%20me");
    EXPECT_EQ(SendEmail::EscapeURLMod("a+b&c"), "a%2Bb%26c");
}

TEST_F(MenuBehavioursTest, TheMainMenuOpensAndClosesItsCredits) {
    GameObject* credits = GameObject::Create("Credits");
    credits->SetActive(false);
    auto* menu = GameObject::Create("Menu")->AddComponent<MainMenu>();
    menu->creditsMenu = credits;
    rt.Step(1.f / 60);
    EventManager::TriggerEvent("ButtonPressed", nullptr, "OpenCredits");
    EXPECT_TRUE(credits->activeSelf());
    EventManager::TriggerEvent("ButtonPressed", nullptr, "CloseCredits");
    EXPECT_FALSE(credits->activeSelf());
}

}  // namespace
