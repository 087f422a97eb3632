/*
 * Drives the reward popup through a real runtime at a fixed 60 steps a second and checks what it
 * draws, when it closes and which events it raises. Each test opens a window by name, steps
 * frames, and feeds taps where it needs them. The fixture turns dispatcher events into short
 * strings in one ordered list, so a single comparison covers both the number of events and their
 * order. Time moves only through the frame helpers, so every wait is an exact frame count and a
 * popup's state can be read between steps.
 */
#include "meta/HWFeedback.h"

#include "battle/LevelWindows.h"
#include "battle/worldmap/HWLevelsMap.h"
#include "battle/worldmap/LevelsMap.h"
#include "items/ItemBackSpriteProvider.h"
#include "meta/MetaTestHost.h"
#include "meta/MetaWindows.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "shell/Dispatcher.h"
#include "shell/ui/UIHandler.h"
#include "tests/support/UiScreenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A level scene's window host with the meta game's windows in a 540 x 960
// window; the hub's HUD and bonus events are recorded in order.
class HWFeedbackTest : public ::testing::Test {
protected:
    // The handlers capture this and append to events in arrival order. The frame at the end runs
    // before a test opens anything, so a popup's own timing starts from its Open call.
    HWFeedbackTest() {
        host = MakeMetaTestHost(rt);
        ui = &host->gameObject();
        Dispatcher::OnLevelInfoOtherGroupHide += Dispatcher::OneArgHandler(
            [this](const std::any& v) { events.push_back(std::any_cast<bool>(v) ? "hud+" : "hud-"); });
        Dispatcher::OnAccrualBonus += Dispatcher::OneArgHandler([this](const std::any& v) {
            events.push_back("accrual");
            accrued = std::any_cast<BonusArgs>(v);
        });
        Dispatcher::OnOpeningNextZone += Dispatcher::NoArgHandler([this] { events.push_back("zone"); });
        Frame();
    }
    // The dispatcher's events are static and outlive the fixture, so a handler left behind would
    // write into a destroyed object during the next test. Clearing them here, before the members
    // go, also keeps the runtime's teardown from reaching the list.
    ~HWFeedbackTest() override { Dispatcher::ClearAll(); }

    // Gives null when the window could not be created. The raw pointer is good only while the
    // popup lives; after a close, ask PopupAlive, which goes through the Ref kept here.
    HWFeedback* Open(ObjectArray args) {
        Engine::GameObject* go = host->CreateWindowNamed("HWFeedback", std::make_shared<ObjectArray>(std::move(args)));
        popupObject = go;
        return go ? go->GetComponent<HWFeedback>() : nullptr;
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) rt.Step(1.f / 60);
    }
    // Rounds to the nearest whole frame: 0.3 s is 18 steps and 2.75 s would be 165.
    void Seconds(float s) { Frame(static_cast<int>(s * 60 + 0.5f)); }
    // Press and release are both queued before the one step, so a tap costs a single frame. The
    // point is the middle of the 540 x 960 window.
    void TapCentre() {
        Engine::Input::FeedPointerDown({270, 480});
        Engine::Input::FeedPointerUp({270, 480});
        Frame();
    }
    bool PopupAlive() const { return popupObject.IsValid(); }
    // Looks at the whole parent chain, so an object that is itself switched on still counts as
    // inactive under a hidden parent.
    static bool Active(const Engine::GameObject* go) { return go && go->activeInHierarchy(); }
    void Screenshot(const char* file) { EXPECT_TRUE(Engine::SaveUiScreenshot("WICKER_META_PNG_DIR", file)); }

    // Declared first, so it is built before the members below and destroyed after them,
    // popupObject and accrued included.
    Engine::Runtime rt;
    Engine::GameObject* ui = nullptr;
    UIHandler* host = nullptr;
    Engine::Ref<Engine::GameObject> popupObject;
    std::vector<std::string> events;
    BonusArgs accrued;
};

TEST_F(HWFeedbackTest, TwoArgumentPopupOfAnAutoHideKindShowsAfterTheDelayIgnoresTapsAndHidesByItself) {
    HWFeedback* popup =
        Open({FeedbackType::CURRENCY_MANA_FEW, std::string("<sprite=\"icons_currency\" index=10> 12 Mana")});
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(Active(popup->_tapToContinue.Get()));
    EXPECT_FALSE(popup->_bg->raycastTarget);
    EXPECT_FALSE(Active(popup->_content.Get()));  // nothing drawn during the 0.42 s wait
    Seconds(0.5f);
    EXPECT_TRUE(popup->Shown());
    EXPECT_EQ(popup->_description->text(), "<sprite=\"icons_currency\" index=10> 12 Mana");
    TapCentre();
    Seconds(2.0f);  // 2.52 s after it was created: a tap changed nothing
    EXPECT_FALSE(popup->_hide);
    // The count so far is 30 + 1 + 120 = 151 frames; 18 more make 169, or 2.82 s, just past the
    // 2.75 s limit. The limit therefore runs from creation and not from the moment the popup
    // shows.
    Seconds(0.3f);
    EXPECT_TRUE(popup->_hide);
    Seconds(0.3f);
    EXPECT_FALSE(PopupAlive());
    EXPECT_EQ(events, (std::vector<std::string>{"hud-", "hud+"}));
}

TEST_F(HWFeedbackTest, BonusPopupWaitsForATapAndHandsTheBonusBackOnlyAfterItsCloseAnimation) {
    auto bonus = std::make_shared<Bonus>(3);
    bonus->_bonusType = BonusType::CASTLE_BOOST;
    HWFeedback* popup = Open({FeedbackType::BONUS_CASTLE, std::string(), BonusArgs(bonus, host)});
    ASSERT_NE(popup, nullptr);
    // Longer than the show delay and the auto-hide limit together, so a popup still alive here is
    // really waiting for the tap.
    Seconds(5);
    EXPECT_TRUE(PopupAlive());
    EXPECT_TRUE(Active(popup->_tapToContinue.Get()));
    EXPECT_EQ(popup->_description->text(), FeedbackData::Authored().Find(FeedbackType::BONUS_CASTLE)->Description());
    Screenshot("feedback_bonus.png");
    TapCentre();
    EXPECT_TRUE(popup->_hide);
    EXPECT_EQ(events, (std::vector<std::string>{"hud-"}));  // not yet: the close animation runs
    Seconds(0.3f);
    EXPECT_EQ(events, (std::vector<std::string>{"hud-", "hud+", "accrual"}));
    // The very same Bonus object must come back, still tied to the host that sent it, since the
    // receiver uses that to recognise its own bonus.
    EXPECT_EQ(accrued.bonus, bonus);
    EXPECT_TRUE(accrued.From(host));
    EXPECT_FALSE(PopupAlive());
}

// A three-argument popup of an auto-hide kind (a reward entry paid alone)
// must not trap the player: it never hides by itself, so its hint shows.
TEST_F(HWFeedbackTest, ThreeArgumentPopupOfAnAutoHideKindShowsItsHintAndClosesOnATap) {
    // The third argument is a plain bool, neither a bonus nor the start of a second pair; the
    // argument count alone is enough to turn auto-hide off.
    HWFeedback* popup = Open({FeedbackType::CURRENCY_SOFT_MEDIUM, std::string("1.5K Coins"), true});
    ASSERT_NE(popup, nullptr);
    Seconds(4);
    ASSERT_TRUE(PopupAlive());
    EXPECT_TRUE(Active(popup->_tapToContinue.Get()));
    EXPECT_TRUE(popup->_bg->raycastTarget);
    TapCentre();
    Seconds(0.3f);
    EXPECT_FALSE(PopupAlive());
}

TEST_F(HWFeedbackTest, PairShowsTwoGlowsTwoIconsAndTwoTextsUnderOneHint) {
    // The first kind and text go to the left half, the second to the right. The first kind is one
    // that would auto-hide alone, which makes the 4.5 s survival at the end meaningful.
    HWFeedback* popup =
        Open({FeedbackType::CURRENCY_SOFT_MEDIUM, std::string("<sprite=\"icons_currency\" index=4> 500 Coins"),
              FeedbackType::CURRENCY_HARD_FEW, std::string("<sprite=\"icons_currency\" index=6> 10 Gems")});
    ASSERT_NE(popup, nullptr);
    Seconds(0.5f);
    EXPECT_TRUE(Active(&popup->_glowL->gameObject()));
    EXPECT_TRUE(Active(&popup->_glowR->gameObject()));
    EXPECT_FALSE(Active(&popup->_glow->gameObject()));
    EXPECT_FALSE(Active(&popup->_description->gameObject()));
    EXPECT_EQ(popup->_parentIconDouble->transform().childCount(), 2);
    EXPECT_EQ(popup->_descriptionDoubleL->text(), "<sprite=\"icons_currency\" index=4> 500 Coins");
    EXPECT_EQ(popup->_descriptionDoubleR->text(), "<sprite=\"icons_currency\" index=6> 10 Gems");
    EXPECT_TRUE(Active(popup->_tapToContinue.Get()));
    Screenshot("feedback_pair.png");
    Seconds(4);
    EXPECT_TRUE(PopupAlive());
}

TEST_F(HWFeedbackTest, ItemIconTakesTheGradeBackgroundAndAGradeOutOfRangeFallsBackToTheFirst) {
    struct Case {
        const char* item;
        int back;
        bool logged;
    };
    const std::vector<Engine::Sprite> backs = ItemBackSpriteProvider::AuthoredBacks();
    // Grade 3 picks background 3 quietly. Grades 99 and -4 cover both sides of the range: each
    // must give background 0 and leave a warning or an error in the log.
    for (const Case& c : {Case{"Sword2|3", 3, false}, Case{"Sword2|99", 0, true}, Case{"Sword2|-4", 0, true}}) {
        SCOPED_TRACE(c.item);
        // Made afresh in each round, so a message from one case cannot count for the next.
        Engine::LogCapture log;
        HWFeedback* popup = Open({FeedbackType::ITEM, std::string(c.item)});
        ASSERT_NE(popup, nullptr);
        // No frame has run since Open, so the icon must be built while the window is being
        // created, before the show delay ends.
        ASSERT_EQ(popup->_parentIcon->transform().childCount(), 1);
        Engine::GameObject& icon = popup->_parentIcon->transform().GetChild(0)->gameObject();
        EXPECT_EQ(icon.GetComponent<Engine::Image>()->sprite(), backs[static_cast<size_t>(c.back)]);
        EXPECT_FALSE(icon.transform().GetChild(0)->gameObject().GetComponent<Engine::Image>()->sprite().empty());
        EXPECT_EQ(log.CountLevel(Engine::LogLevel::Warning) + log.CountLevel(Engine::LogLevel::Error) > 0, c.logged);
        if (c.back == 3) {
            Seconds(0.5f);
            Screenshot("feedback_item.png");
        }
        // An item popup with two arguments hides by itself, so 3.5 s covers the 2.75 s limit and
        // the close animation. The next case then starts with no popup left over.
        Seconds(3.5f);
        EXPECT_FALSE(PopupAlive());
    }
}

TEST_F(HWFeedbackTest, UnderAnOpenModalWindowAPlainPopupGoesAtOnceAndABonusPopupWaitsForTheScreen) {
    Engine::GameObject* modal = Engine::GameObject::Create("Modal", &ui->transform());
    auto* window = modal->AddComponent<Widget>();
    // Set before Show, so that this window is the open modal one that the popups below run into.
    window->_addToStack = true;
    window->Awake();
    window->Show();
    Open({FeedbackType::CURRENCY_SOFT_MEDIUM, std::string("Coins")});
    Frame();
    EXPECT_FALSE(PopupAlive());

    auto bonus = std::make_shared<Bonus>(0);
    HWFeedback* popup = Open({FeedbackType::BONUS_MINE, std::string(), BonusArgs(bonus, host)});
    // Far beyond the 0.42 s delay, so only the open window can be holding the popup back.
    Seconds(2);
    ASSERT_TRUE(PopupAlive());
    EXPECT_FALSE(popup->Shown());
    window->Hide();
    Seconds(0.5f);
    EXPECT_TRUE(popup->Shown());
    TapCentre();
    Seconds(0.3f);
    // The list covers the whole test. One HUD hide and one show across two popups means that the
    // one that gave way never touched the HUD.
    EXPECT_EQ(events, (std::vector<std::string>{"hud-", "hud+", "accrual"}));
}

TEST_F(HWFeedbackTest, QuestsOrShopPanelUpLetsThePopupShowOverTheOpenWindow) {
    Engine::GameObject* modal = Engine::GameObject::Create("Modal", &ui->transform());
    auto* window = modal->AddComponent<Widget>();
    window->_addToStack = true;
    window->Awake();
    window->Show();
    // Raised before the popup opens, while the modal window stays open throughout; this flag is
    // the only difference from the blocked case above.
    host->IsShowPanelShop = true;
    HWFeedback* popup = Open({FeedbackType::CURRENCY_HARD_FEW, std::string("Gems")});
    Seconds(0.5f);
    ASSERT_TRUE(PopupAlive());
    EXPECT_TRUE(popup->Shown());
    Seconds(3);
    EXPECT_FALSE(host->IsShowPanelShop);  // cleared when the popup hides
}

// The real popup over the world map: the last point of a zone opens it, a tap
// raises the zone event once, and the map walks on.
TEST_F(HWFeedbackTest, WorldMapZonePopupRaisesTheZoneEventOnceOnATapAndTheMapWalksOn) {
    RegisterLevelWindows(rt);
    AddLevelWindows(*host);
    // Empty scenes are enough here: the map only needs a name it can load, and the test reads back
    // just the active scene's name.
    for (int n = 2; n <= 5; ++n) rt.RegisterScene("Lvl" + std::to_string(n), [](Engine::Scene&) {});
    Engine::GameObject* go =
        host->CreateWindowNamed("HWLevelsMap", std::make_shared<ObjectArray>(ObjectArray{3, false}));
    ASSERT_NE(go, nullptr);
    HWFeedback* popup = nullptr;
    // Bounded at 480 frames, or 8 s, so a map that never opens the popup fails the assertion below
    // instead of hanging. The popup is looked up because the map creates it, not this test.
    for (int i = 0; i < 60 * 8 && !(popup && popup->Shown()); ++i) {
        Frame();
        if (!popup) popup = rt.FindObjectOfType<HWFeedback>();
    }
    ASSERT_TRUE(popup && popup->Shown());
    EXPECT_EQ(popup->_feedbackType, FeedbackType::ZONE_SNOW_MONSTERS);
    EXPECT_TRUE(Active(popup->_tapToContinue.Get()));
    Screenshot("feedback_zone.png");
    popupObject = &popup->gameObject();
    // The second tap arrives one frame later, while the close animation is still running, and must
    // not raise the zone event again.
    TapCentre();
    TapCentre();
    EXPECT_EQ(std::count(events.begin(), events.end(), "zone"), 1);
    for (int i = 0; i < 60 * 20 && rt.ActiveScene().name() != "Lvl4"; ++i) Frame();
    EXPECT_EQ(rt.ActiveScene().name(), "Lvl4");
}

}  // namespace
