/*
 * Tests for the level screen's top panel, built by BuildHPLevelInfo under a real window host. The
 * fixture sets up a save, a level builder, a recording shop panel and a pause button, then steps
 * one frame so that the panel's Start has run. The tests send Dispatcher events or click the "+"
 * buttons, and read the other group, the ticket's canvas group, the fly effects and the recorded
 * shop calls. Most handlers act at once, so frames are stepped mainly for the coroutine and its
 * tweens.
 */
#include "castle/HPLevelInfo.h"

#include "battle/LevelBuilder.h"
#include "castle/HPLevelInfoBuilder.h"
#include "castle/VfxCurrencyType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIArmature.h"
#include "shell/Dispatcher.h"
#include "shell/EventManager.h"
#include "shell/GameData.h"
#include "shell/Saver.h"
#include "shell/ui/CategoryShopType.h"
#include "shell/ui/UIHandler.h"
#include "shell/ui/Widget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60;

// The gem shop as a placed panel that records how it was shown.
class HPShop : public Widget {
public:
    // Static, so it outlives the shop object; the fixture clears it before each test.
    static inline std::vector<ObjectArray> shown;
    using Widget::Show;
    void Show(const ObjectArrayPtr& param) override { shown.push_back(param ? *param : ObjectArray{}); }
    // Recorded as an empty argument list, which is how a test tells a plain opening from one with
    // a category.
    void Show() override { shown.emplace_back(); }
};

// A modal window: in the host's open-window set from Show to Hide.
class HWPauseMenu : public Widget {
public:
    // Without this flag the window would not count as modal, and the other group would come back
    // while it is open.
    HWPauseMenu() { _addToStack = true; }
};

// The top panel of a level screen, on a level and saved level of the test's choosing.
class HPLevelInfoTest : public ::testing::Test {
protected:
    HPLevelInfoTest() {
        Engine::Log::SetEcho(false);
        Game::Data::saver = &saver;
        HPShop::shown.clear();
        rt.RegisterScene("S", [](Engine::Scene&) {});
        rt.LoadSceneNow("S");
        // The "+" buttons report their clicks through the EventManager, so one has to exist in the
        // scene.
        Engine::GameObject::Create("Events")->AddComponent<EventManager>();
    }
    ~HPLevelInfoTest() override {
        // Done while the save still exists: saver is declared after rt and is therefore destroyed
        // first.
        rt.Shutdown();
        Game::Data::saver = nullptr;
    }
    HPLevelInfo* Build(bool bossLevel, int savedLevel) {
        // The saved level and the boss flag are set before the panel is built, because its Start
        // reads both to choose the ticket's first look.
        saver.level = savedLevel;
        Engine::GameObject::Create("LevelBuilder")->AddComponent<LevelBuilder>()->boss = bossLevel;
        ui = Engine::GameObject::Create("UI");
        Engine::RectTransform::Of(*ui);
        ui->AddComponent<Engine::Canvas>();
        host = ui->AddComponent<UIHandler>();
        // The object and the class both carry the name "HPShop", which the panel asks the host
        // for.
        Engine::GameObject* shop = Engine::GameObject::Create("HPShop", &ui->transform());
        host->_panels.emplace_back(shop->AddComponent<HPShop>());
        Engine::GameObject* pause = Engine::GameObject::Create("Pause", &ui->transform());
        // The builder moves the pause button into the other group, so it hides and shows with that
        // group.
        panel = BuildHPLevelInfo(*ui, *host, *pause);
        Frames(1);
        return panel;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step(kFrame);
    }
    float TicketAlpha() const { return panel->_ticketBonusGameSpeed->GetComponent<Engine::CanvasGroup>()->alpha; }
    bool TicketTakesTaps() const {
        return panel->_ticketBonusGameSpeed->GetComponent<Engine::CanvasGroup>()->blocksRaycasts;
    }
    // A window of that name under the host, as the host makes them.
    Engine::GameObject* Window(const std::string& name) { return Engine::GameObject::Create(name, &ui->transform()); }

    Engine::Runtime rt;
    Saver saver;
    Engine::GameObject* ui = nullptr;
    UIHandler* host = nullptr;
    HPLevelInfo* panel = nullptr;
};

TEST_F(HPLevelInfoTest, TheGameSpeedTicketIsSeenOnlyPastTheSecondLevelOffBossLevelsAndTheStartScreen) {
    struct Case {
        bool boss;
        int level;
        // The alpha expected after the build, and again whenever the other group is shown away
        // from the start screen.
        float atStart;
    };
    // Levels 0 and 1 lie below the limit, level 2 is the first with a ticket, and the boss level
    // stays without one although its saved level is 5.
    for (const Case& c : {Case{false, 0, 0}, Case{false, 1, 0}, Case{false, 2, 1}, Case{true, 5, 0}}) {
        SCOPED_TRACE(c.level);
        Build(c.boss, c.level);
        EXPECT_EQ(TicketAlpha(), c.atStart);
        EXPECT_EQ(TicketTakesTaps(), c.atStart > 0);  // an unseen ticket takes no taps
        // False hides the other group, and the ticket goes with it in the same call.
        Dispatcher::Send(HEvent::UI_HUD_OTHER_GROUP_HIDE, std::any(false));
        EXPECT_EQ(TicketAlpha(), 0);
        EXPECT_FALSE(TicketTakesTaps());
        Dispatcher::Send(HEvent::UI_HUD_OTHER_GROUP_HIDE, std::any(true));
        EXPECT_EQ(TicketAlpha(), c.atStart);
        // The other group is still active here, so only the start-screen flag can be hiding the
        // ticket.
        Dispatcher::Send(HEvent::UI_SHOW_START, std::any(true));
        EXPECT_EQ(TicketAlpha(), 0);
        Dispatcher::Send(HEvent::UI_SHOW_START, std::any(false));
        EXPECT_EQ(TicketAlpha(), c.atStart);
        // Destroys the whole interface at once, so that this case's panel has dropped its handlers
        // before the next case sends events.
        Engine::Object::DestroyImmediate(ui);
        Frames(1);
    }
}

TEST_F(HPLevelInfoTest, TheOtherGroupComesBackOnlyWhenTheLastModalWindowCloses) {
    Build(false, 3);
    auto* pause = Window("HWPauseMenu(Clone)")->AddComponent<HWPauseMenu>();
    // Show puts the window in the host's stack, which the panel checks before it brings the group
    // back.
    pause->Show();
    Dispatcher::Send(HEvent::UI_HUD_OTHER_GROUP_HIDE, std::any(false));
    EXPECT_FALSE(panel->_otherGroup->activeSelf());
    Dispatcher::Send(HEvent::UI_HUD_OTHER_GROUP_HIDE, std::any(true));  // the pause window is still open
    EXPECT_FALSE(panel->_otherGroup->activeSelf());
    EXPECT_FALSE(panel->_btnsCanvasGroup->interactable);
    EXPECT_FALSE(panel->_btnsCanvasGroup->blocksRaycasts);
    pause->Hide();
    // Sent again because the panel does not watch the stack: closing the window alone changes
    // nothing until the next event. No frame passes after Hide, so the window must leave the stack
    // at once.
    Dispatcher::Send(HEvent::UI_HUD_OTHER_GROUP_HIDE, std::any(true));
    EXPECT_TRUE(panel->_otherGroup->activeSelf());
    EXPECT_TRUE(panel->_btnsCanvasGroup->interactable);
    EXPECT_EQ(TicketAlpha(), 1);
}

TEST_F(HPLevelInfoTest, TheFlyEffectPlaysUnlessAListedWindowIsOpen) {
    Build(false, 0);
    // An object with the right name is enough, since the check reads only the names of the host's
    // children.
    Engine::GameObject* card = Window("HWUnitInfo(Clone)");
    Dispatcher::Send(HEvent::UI_VFX_CURRENCY, std::any(VfxCurrencyType::HARD));
    EXPECT_FALSE(panel->_vfxHard->activeSelf());
    // Destroyed immediately, because a child still waiting for its removal would be found by name
    // and go on blocking the effect.
    Engine::Object::DestroyImmediate(card);
    Window("HWItemInfoSmall(Clone)");  // its name holds "HWItemInfo"
    EXPECT_TRUE(panel->HasExceptions());
    Engine::Object::DestroyImmediate(&ui->transform().Find("HWItemInfoSmall(Clone)")->gameObject());
    EXPECT_FALSE(panel->HasExceptions());

    Dispatcher::Send(HEvent::UI_VFX_CURRENCY, std::any(VfxCurrencyType::SOFT));
    EXPECT_TRUE(panel->_vfxSoft->activeSelf());
    EXPECT_FALSE(panel->_vfxHard->activeSelf());
    // The reference stays good to the end of the test: the effect is only switched off when it
    // finishes, not destroyed.
    Engine::ArmaturePlayer& coins = panel->_vfxSoft->GetComponent<Engine::UIArmature>()->animation();
    EXPECT_TRUE(coins.isPlaying());
    EXPECT_EQ(coins.lastAnimationName(), "reward_fly");
    // About 1.3 s in: the flight ends at 1.2 s and the rise takes 0.2 s, so the counter is caught
    // about halfway up.
    Frames(static_cast<int>(1.3f / kFrame));
    EXPECT_GT(panel->_labelSoft->transform().localScale().x, 1.0f);  // the counter pulses
    // Now about 1.55 s in, past the 1.43 s at which the effect goes off but before the pulse ends
    // at about 1.63 s.
    Frames(static_cast<int>(0.25f / kFrame));
    EXPECT_FALSE(panel->_vfxSoft->activeSelf());
    EXPECT_FALSE(coins.isPlaying());
    // Half a second more lets the falling half of the pulse finish, so the scale can be compared
    // with 1.
    Frames(30);
    EXPECT_FLOAT_EQ(panel->_labelSoft->transform().localScale().x, 1.0f);
}

TEST_F(HPLevelInfoTest, ThePlusButtonsOpenTheGemShopAndTheWheelDimsThemOnTheStartScreen) {
    Build(false, 3);
    std::vector<std::string> clicks;
    // The listener holds the local vector by reference, so no click may be triggered after the
    // test body ends.
    EventManager::StartListening(
        "UserUiClick", EventListener([&](Engine::GameObject*, const std::string& p) { clicks.push_back(p); }));
    panel->_btnAddCoin->onClick();
    panel->_btnAddGems->onClick();
    EXPECT_EQ(clicks.size(), 2u);
    ASSERT_EQ(HPShop::shown.size(), 2u);
    // The coin button passes a shop category and the gem button passes nothing, so the two calls
    // differ in their argument count.
    ASSERT_EQ(HPShop::shown[0].size(), 1u);
    EXPECT_EQ(std::any_cast<CategoryShopType>(HPShop::shown[0][0]), CategoryShopType::TIME_REWIND);
    EXPECT_TRUE(HPShop::shown[1].empty());

    Dispatcher::Send(HEvent::UI_PANEL_WHEEL_OF_FORTUNE_OPEN);  // not on the start screen: nothing
    EXPECT_TRUE(panel->_otherGroup->activeSelf());
    Dispatcher::Send(HEvent::UI_SHOW_START, std::any(true));
    Dispatcher::Send(HEvent::UI_PANEL_WHEEL_OF_FORTUNE_OPEN);
    EXPECT_FALSE(panel->_otherGroup->activeSelf());
    // The wheel switches off the Button component itself, not the canvas group that the
    // other-group event works on.
    EXPECT_FALSE(panel->_btnAddCoin->enabled());
    Dispatcher::Send(HEvent::UI_PANEL_WHEEL_OF_FORTUNE_CLOSE);
    EXPECT_TRUE(panel->_otherGroup->activeSelf());
    EXPECT_TRUE(panel->_btnAddGems->enabled());
    EXPECT_EQ(TicketAlpha(), 0);  // still the start screen
}

}  // namespace
