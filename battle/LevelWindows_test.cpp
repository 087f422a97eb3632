/*
 * Runs the registered level windows in a live runtime with a dispatcher and fed pointer input, and
 * checks them after counted frames. The fixture registers the windows before it adds the host,
 * then subscribes to five HUD events and stores each one as an (event number, flag) pair. Tests
 * open or close windows by stepping frames, tapping or sending events, and compare the recorded
 * pairs as an ordered list. Time moves only through Frame, at 1/60 s a step, so the frame counts
 * are the timing checks.
 */
#include "battle/LevelWindows.h"

#include "battle/HWPauseMenu.h"
#include "battle/HWStartLevel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DragCamera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "shell/Dispatcher.h"
#include "shell/EventManager.h"
#include "shell/ui/UIHandler.h"
#include "tests/support/UiScreenshot.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <utility>
#include <vector>

namespace {

// A level scene's window host and battle camera (size 5) in a 540 x 960 window.
class LevelWindowsTest : public ::testing::Test {
protected:
    // Input, screen and pointer settings are reached through static calls, so they are set afresh
    // before the scene is built.
    LevelWindowsTest() {
        Engine::Input::Reset();
        Engine::Screen::SetSize(540, 960);
        Engine::UISystem::SetScreenSize(540, 960);
        Engine::UISystem::SetPointerYUp(false);
        RegisterLevelWindows(rt);
        Engine::GameObject* cam = Engine::GameObject::Create("Main Camera");
        camera = cam->AddComponent<Engine::Camera>();
        cam->AddComponent<Engine::DragCamera>();
        Engine::GameObject* ui = Engine::GameObject::Create("UI");
        Engine::RectTransform::Of(*ui);
        ui->AddComponent<Engine::Canvas>();
        host = ui->AddComponent<UIHandler>();
        AddLevelWindows(*host);
        for (HEvent e :
             {HEvent::UI_HUD_OTHER_GROUP_HIDE, HEvent::UI_RIGHT_PANEL_SHOW_HIDE, HEvent::UI_LEFT_PANEL_SHOW_HIDE,
              HEvent::UI_OFFERS_PANEL_SHOW_HIDE, HEvent::UI_BOTTOM_PANEL_SHOW_HIDE})
            *Dispatcher::OneArgEvent(e) += Dispatcher::OneArgHandler(
                [this, e](const std::any& v) { hud.emplace_back(static_cast<int>(e), std::any_cast<bool>(v)); });
    }
    // The recording handlers capture this fixture, so they have to leave the static dispatcher
    // before the fixture is gone.
    ~LevelWindowsTest() override { Dispatcher::ClearAll(); }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) rt.Step(1.f / 60);
    }
    template <class T>
    T* Find() {
        return rt.FindObjectOfType<T>();
    }
    // Layout runs first so that the window rectangle is current; its centre is then pressed and
    // released before a single frame is stepped.
    void Tap(const Engine::GameObject& target) {
        Engine::UISystem::LayoutAll();
        const Engine::RectF r = target.GetComponent<Engine::RectTransform>()->WindowRect();
        const Engine::Vector2 c{r.x + r.w / 2, r.y + r.h / 2};
        Engine::Input::FeedPointerDown(c);
        Engine::Input::FeedPointerUp(c);
        Frame();
    }

    Engine::Runtime rt;
    Engine::Camera* camera = nullptr;
    UIHandler* host = nullptr;
    std::vector<std::pair<int, bool>> hud;
};

TEST_F(LevelWindowsTest, StartBannerShowsTheLevelAndZoomsTheBattleCameraOutAndBack) {
    Frame();  // the host's start opens the banner with saved level 0 + 1
    HWStartLevel* start = Find<HWStartLevel>();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->_levelCaption->text(), "Level 1");
    EXPECT_NEAR(camera->orthographicSize, 6, 0.03);
    EXPECT_TRUE(Engine::SaveUiScreenshot("WICKER_BATTLE_PNG_DIR", "start_level.png"));
    Frame(68);  // 1.15 s after the start
    EXPECT_NEAR(camera->orthographicSize, 4.5, 0.05);
    // This makes 81 frames, or 1.35 s, by which time the size must be exactly the original 5.
    Frame(12);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5);
}

TEST_F(LevelWindowsTest, StartBannerClosesOnItsTapAndGoesOneSecondLaterKeepingTheCameraSize) {
    Frame();
    HWStartLevel* start = Find<HWStartLevel>();
    ASSERT_NE(start, nullptr);
    Engine::Transform* banner = start->transform().Find("Banner");
    ASSERT_NE(banner, nullptr);
    Tap(banner->gameObject());
    // With the frame inside Tap this is 51 frames, about 0.85 s after the tap, so the banner must
    // still exist; 15 more make 1.1 s, past the one-second delay.
    Frame(50);
    EXPECT_NE(Find<HWStartLevel>(), nullptr);
    Frame(15);
    EXPECT_EQ(Find<HWStartLevel>(), nullptr);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5);  // cut short, the zoom puts the size back
}

TEST_F(LevelWindowsTest, PauseWindowOpensOnThePauseEventHidesTheHudAndClosesOnceOnFalse) {
    Frame();
    Engine::LogCapture log;
    // Drops whatever was recorded while the scene started, so the list holds just the pause
    // window's events.
    hud.clear();
    Dispatcher::Send(HEvent::UI_PAUSE_MENU, std::any(true));
    Frame();
    HWPauseMenu* pause = Find<HWPauseMenu>();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(log.Count("PauseMenuShow"), 1);
    // The pairs are compared in order, so a changed sending order fails as surely as a missing
    // event.
    const std::vector<std::pair<int, bool>> hidden{{19, false}, {20, false}, {21, false}, {22, false}, {14, false}};
    EXPECT_EQ(hud, hidden);
    EXPECT_TRUE(Engine::SaveUiScreenshot("WICKER_BATTLE_PNG_DIR", "pause_menu.png"));

    std::vector<std::string> pressed;
    // The bus is added after the window opened, so the list below can hold nothing but presses
    // made from here on.
    Engine::GameObject* bus = Engine::GameObject::Create("Events");
    bus->AddComponent<EventManager>();
    EventManager::StartListening(
        "ButtonPressed", EventListener([&](Engine::GameObject*, const std::string& p) { pressed.push_back(p); }));
    Frame();
    Engine::Transform* resume = pause->transform().Find("Panel/Resume");
    ASSERT_NE(resume, nullptr);
    Tap(resume->gameObject());
    EXPECT_EQ(pressed, std::vector<std::string>{"Resume"});

    hud.clear();
    Dispatcher::Send(HEvent::UI_PAUSE_MENU, std::any(false));
    Dispatcher::Send(HEvent::UI_PAUSE_MENU, std::any(false));
    const std::vector<std::pair<int, bool>> shown{{19, true}, {20, true}, {21, true}, {22, true}, {14, true}};
    EXPECT_EQ(hud, shown);  // the second false finds the window closing
    // Twenty frames, a third of a second, must be enough for the closing window to be gone.
    Frame(20);
    EXPECT_EQ(Find<HWPauseMenu>(), nullptr);
}

}  // namespace
