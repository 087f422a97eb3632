/*
 * Plays the bonus tickets and their windows through a stepped runtime. A test puts entries in the
 * list, runs frames of 1/60 s, taps buttons through the input layer and then compares save data,
 * ticket state and the order of events. Much of what the code under test uses is global (saver,
 * multipliers, random generator, dispatcher), so the fixture sets it up and puts it back. The
 * tests without the fixture cover the draw pool, window texts and the advert button's blocker.
 */
#include "battle/BattleUnit.h"
#include "battle/LevelBuilder.h"
#include "castle/CastleView.h"
#include "castle/HealHome.h"
#include "items/ItemCatalogue.h"
#include "meta/BonusAdditional.h"
#include "meta/BonusStore.h"
#include "meta/BonusWindowNames.h"
#include "meta/BonusWindowsBuilder.h"
#include "meta/HPBonusStore.h"
#include "meta/HWBonusChest.h"
#include "meta/HWBonusWindows.h"
#include "meta/HWChestReward.h"
#include "meta/HWFeedback.h"
#include "meta/MetaTestHost.h"
#include "meta/MetaWindows.h"
#include "meta/PlayReward.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/render/Screen.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "shell/Dispatcher.h"
#include "shell/GameData.h"
#include "shell/Saver.h"
#include "shell/ui/HelperFramework.h"
#include "shell/ui/UIHandler.h"
#include "tests/support/UiScreenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Level range and chances are left at their defaults, so an entry fits the fixture's level index 1
// and weighs 100, the same as its neighbours. The reward of 5 is what the gems window pays in the
// tests below.
Bonus Entry(BonusType type, float active, float recharge = 30, int price = 10, int multiplier = 2) {
    Bonus b;
    b._bonusType = type;
    b._activeTime = active;
    b._rechargeDuration = recharge;
    b._anotherPrice = price;
    b._effectMultiplier = multiplier;
    b._rewardValue = 5;
    b._iconSprite = "bonus/gems";
    return b;
}

// A level scene's interface with the two bonus tickets and the meta
// windows in a 540 x 960 window, on saved level index 1 with 100 gems. Draws
// take their numbers from `draws` (0 when it runs dry); the hub's bonus and
// HUD events are recorded in order.
class BonusLoopTest : public ::testing::Test {
protected:
    BonusLoopTest() {
        saver.level = 1;
        saver.hard = 100;
        Game::Data::saver = &saver;
        BattleUnit::IsDoubleSpeed = false;
        HealHome::HpHealMult = 1;
        CastleView::MineMult = 1;
        // Scripted numbers are used up in order. Falling back to 0 keeps draws that a test did not
        // script repeatable.
        HelperFramework::SetGenerator([this] {
            if (draws.empty()) return 0.0;
            const double d = draws.front();
            draws.pop_front();
            return d;
        });
        host = MakeMetaTestHost(rt);
        ui = &host->gameObject();
        panel = BonusWindowsBuilder::BuildTickets(*ui, *host);
        extra = rt.FindObjectOfType<BonusAdditional>();
        // One handler serves both kinds of payload. A bool is noted as the name with + for true or
        // - for false, so the right panel's true reads "19+"; BonusArgs are noted by the bare name
        // and kept in last.
        auto record = [this](HEvent e, const char* name) {
            *Dispatcher::OneArgEvent(e) += Dispatcher::OneArgHandler([this, name](const std::any& v) {
                if (const bool* b = std::any_cast<bool>(&v)) events.push_back(std::string(name) + (*b ? "+" : "-"));
                if (const auto* a = std::any_cast<BonusArgs>(&v)) {
                    events.emplace_back(name);
                    last = *a;
                }
            });
        };
        record(HEvent::UI_HUD_OTHER_GROUP_HIDE, "14");
        record(HEvent::UI_RIGHT_PANEL_SHOW_HIDE, "19");
        record(HEvent::UI_LEFT_PANEL_SHOW_HIDE, "20");
        record(HEvent::UI_OFFERS_PANEL_SHOW_HIDE, "21");
        record(HEvent::UI_BOTTOM_PANEL_SHOW_HIDE, "22");
        record(HEvent::ON_ACCRUAL_BONUS, "accrual");
        record(HEvent::ON_REPEAL_BONUS, "repeal");
        record(HEvent::UI_WINDOW_BONUS_CLOSE, "close");
    }
    ~BonusLoopTest() override {
        // The runtime goes down first, while the dispatcher and the saver are still in place for
        // components that use them in OnDestroy. ClearAll then drops the recording handlers, which
        // hold a pointer to this fixture.
        rt.Shutdown();
        Dispatcher::ClearAll();
        HelperFramework::SetGenerator(nullptr);
        // The saver is a member of the fixture, so the global pointer must not outlive it.
        Game::Data::saver = nullptr;
        BattleUnit::IsDoubleSpeed = false;
        HealHome::HpHealMult = 1;
        CastleView::MineMult = 1;
    }

    // The panel gets a pointer to data, not a copy, so the entries are kept in the fixture. The
    // tests call this before they step any frames.
    void Use(std::vector<Bonus> entries) {
        data._bonuses = std::move(entries);
        panel->_data = &data;
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) rt.Step(1.f / 60);
    }
    // Rounds to whole frames: 3.1 s is 186 frames, 0.3 s is 18.
    void Seconds(float s) { Frame(static_cast<int>(s * 60 + 0.5f)); }
    // The tap goes to the middle of the component's window rectangle, so the layout is brought up
    // to date first. Press and release are both fed before the one frame that handles them. A null
    // component fails the test and leaves this helper, but the calling test goes on.
    void Tap(Engine::Component* c) {
        ASSERT_NE(c, nullptr);
        Engine::UISystem::LayoutAll();
        const Engine::RectF r = c->GetComponent<Engine::RectTransform>()->WindowRect();
        Engine::Input::FeedPointerDown({r.x + r.w / 2, r.y + r.h / 2});
        Engine::Input::FeedPointerUp({r.x + r.w / 2, r.y + r.h / 2});
        Frame();
    }
    // The middle of the 540 x 960 window, for popups that take a tap anywhere.
    void TapScreen() {
        Engine::Input::FeedPointerDown({270, 480});
        Engine::Input::FeedPointerUp({270, 480});
        Frame();
    }
    bool TicketShown() const { return panel->_ticketGroup->activeSelf(); }
    // Events since the last call, then forgotten.
    std::vector<std::string> Events() { return std::exchange(events, {}); }
    void Screenshot(const char* file) { EXPECT_TRUE(Engine::SaveUiScreenshot("WICKER_META_PNG_DIR", file)); }
    template <class T>
    T* Window() {
        return rt.FindObjectOfType<T>();
    }

    // Members are destroyed in reverse order, so saver and draws outlive rt. The members after rt,
    // such as data, go before it, which makes the explicit Shutdown in the destructor necessary.
    Saver saver;
    std::deque<double> draws;
    Engine::Runtime rt;
    Engine::GameObject* ui = nullptr;
    UIHandler* host = nullptr;
    HPBonusStore* panel = nullptr;
    BonusAdditional* extra = nullptr;
    DataBonusStore data;
    std::vector<std::string> events;
    BonusArgs last;
};

TEST(BonusStoreTest, LevelFilterNoRepeatsUntilEmptyAndRaisedChanceKeepsTheAuthoredWeight) {
    DataBonusStore data;
    Bonus low = Entry(BonusType::GEMS, 0);
    Bonus raised = Entry(BonusType::CASTLE_BOOST, 120);
    raised._chanceUp = 900;
    Bonus late = Entry(BonusType::MANA, 0);
    // With a minimum of 3 this entry must stay out of the pool at level index 1.
    late._min = 3;
    data._bonuses = {low, raised, late};

    EXPECT_TRUE(BonusStore(&data, 0)._bonuses.empty());  // _min 1: not on the first level
    BonusStore store(&data, 1);
    ASSERT_EQ(store._bonuses.size(), 2u);
    EXPECT_EQ(store._bonuses[1]._chanceUp, 900);  // pool copies keep the raised weight

    // Raised, the castle boost weighs 900 against 100: a draw at 0.5 picks it.
    store.ChanceUp(BonusType::CASTLE_BOOST);
    // The pool weighs 1000 in all and gems takes 100 at one end of it, so 0.5 falls in the castle
    // boost's share whatever the order.
    std::deque<double> r{0.5, 0.5, 0.5};
    HelperFramework::SetGenerator([&] {
        const double d = r.front();
        r.pop_front();
        return d;
    });
    std::shared_ptr<Bonus> first = store.GetRandomBonus();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Type(), BonusType::CASTLE_BOOST);
    EXPECT_EQ(first->_chance, 900);  // the copy keeps the weight it was drawn with
    // With isUp false, Chance() returns _chance, which already holds the raised 900.
    EXPECT_FALSE(first->isUp);
    std::shared_ptr<Bonus> second = store.GetRandomBonus();
    // A drawn entry leaves the pool, so gems is the one left and 0.5 can pick nothing else.
    EXPECT_EQ(second->Type(), BonusType::GEMS);
    EXPECT_TRUE(store._bonuses.empty());
    EXPECT_TRUE(store.GetRandomBonus());  // the pool refills
    // Two entries went back in and one was drawn at once, which leaves one.
    EXPECT_EQ(store._bonuses.size(), 1u);
    // The generator refers to the local deque, so it is removed before that goes out of scope.
    HelperFramework::SetGenerator(nullptr);

    DataBonusStore none;
    // An empty list gives no bonus, as there is nothing to refill from.
    EXPECT_FALSE(BonusStore(&none, 1).GetRandomBonus());
}

TEST_F(BonusLoopTest, BossLevelShowsNoTicketAndNoEntriesForTheLevelShowNone) {
    Engine::GameObject::Create("Level")->AddComponent<LevelBuilder>()->boss = true;
    // Five seconds is well past the 3.1 s after which the other tests see their ticket, so its
    // absence is not a matter of waiting.
    Seconds(5);
    EXPECT_FALSE(panel->_store);
    EXPECT_FALSE(TicketShown());
}

TEST_F(BonusLoopTest, MineBoostIsDrawnAgainOnceBeforeAnyMineIsRebuilt) {
    struct Case {
        std::vector<std::string> rebuilt;
        BonusType offered;
    };
    // The two cases differ in the saved list of rebuilt mines alone. With none, the mine boost is
    // rejected and gems comes up; with "Silver" in the list, the first pick stands.
    for (const Case& c : {Case{{}, BonusType::GEMS}, Case{{"Silver"}, BonusType::MINE_BOOST}}) {
        saver.rebuilded = c.rebuilt;
        panel->_store = std::make_unique<BonusStore>(&data, 1);
        data._bonuses = {Entry(BonusType::MINE_BOOST, 60), Entry(BonusType::GEMS, 0)};
        // Fills the pool from the entries set on the line above, which the store did not have when
        // it was made.
        panel->_store->PopulateBonuses();
        // Two entries of 100 make 200, and 0.1 of that is 20, inside the mine boost's share, so
        // both cases pick it first. The second number serves the redraw and stays unused when
        // there is none.
        draws = {0.1, 0.1};
        panel->Create();
        ASSERT_TRUE(panel->_currentBonus);
        EXPECT_EQ(panel->_currentBonus->Type(), c.offered);
    }
}

TEST_F(BonusLoopTest, TimedMoveFasterRunsNinetySecondsFromTakeToRepealAndThenRecharges) {
    Use({Entry(BonusType::MOVE_FASTER, 90, 30)});
    Seconds(3.1f);
    ASSERT_TRUE(TicketShown());
    EXPECT_EQ(panel->_label->text(), "Tap to open");
    Seconds(10);
    const std::string lifetime = panel->_labelLifetime->text();
    // The ticket came up shortly before the 3.1 s were over, so a little more than 10 of its 60 s
    // are gone and the rest shows as 49.
    EXPECT_EQ(lifetime, "00:49s");
    Tap(panel->_btnTicket.Get());
    HWBonusMoveFaster* window = Window<HWBonusMoveFaster>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->_labelDescription->text(),
              "Your heroes will move, attack and heal <#54E153>x2</color> times faster during <#54E153>1m 30 "
              "s</color>!");
    Screenshot("bonus_move_faster.png");
    Seconds(20);
    EXPECT_EQ(panel->_labelLifetime->text(), lifetime);  // frozen while the window is open
    // Empties the record, so the list compared further down starts with the purchase.
    Events();
    Tap(window->_btnBuy.Get());  // 10 gems
    // The entry's price of 10 is taken from the 100 gems on the tap, before the popup is closed
    // and the effect starts.
    EXPECT_EQ(saver.hard, 90);
    HWFeedback* popup = Window<HWFeedback>();
    ASSERT_NE(popup, nullptr);
    // The waits around the tap give the popup time to come up and to close; the effect starts with
    // its close.
    Seconds(0.5f);
    TapScreen();
    Seconds(0.3f);
    // The popup's close, then the ticket's handlers (subscribed before this
    // recorder): its state change and the HUD, then the effect.
    EXPECT_EQ(Events(), (std::vector<std::string>{"14-", "14+", "19+", "20+", "21+", "22+", "accrual"}));
    EXPECT_EQ(panel->_state, HPBonusStore::BonusState::ACTIVATE);
    EXPECT_TRUE(panel->isActiveBonus);
    EXPECT_TRUE(BattleUnit::IsDoubleSpeed);
    // Healing takes over the entry's multiplier of 2.
    EXPECT_EQ(HealHome::HpHealMult, 2);
    EXPECT_TRUE(TicketShown());
    Seconds(0.5f);
    EXPECT_EQ(panel->_label->text(), "01:29s");
    Seconds(45);
    // About 45 of the 90 s have passed. The tolerance of 0.02 is 1.8 s, which covers the short
    // waits before.
    EXPECT_NEAR(panel->_fill->fillAmount(), 0.5f, 0.02f);
    // 0.5 + 45 + 44 s, and at most 0.3 s from before, stay below 90, so the boost must still run
    // here. One more second takes it past the end.
    Seconds(44);
    EXPECT_TRUE(BattleUnit::IsDoubleSpeed);
    Seconds(1);
    EXPECT_FALSE(BattleUnit::IsDoubleSpeed);
    EXPECT_EQ(HealHome::HpHealMult, 1);
    EXPECT_FALSE(panel->isActiveBonus);
    EXPECT_EQ(panel->_state, HPBonusStore::BonusState::REFRESH);
    EXPECT_FALSE(TicketShown());
    // The record was emptied after the start of the boost, so this list is what its end alone
    // sends.
    EXPECT_EQ(Events(), (std::vector<std::string>{"repeal", "19+", "20+", "21+", "22+", "14+"}));
    // The recharge of 30 s and half a second of slack.
    Seconds(30.5f);  // the recharge, then the same entry again from the refilled pool
    EXPECT_TRUE(TicketShown());
    EXPECT_EQ(panel->_state, HPBonusStore::BonusState::ALIVE);
}

TEST_F(BonusLoopTest, DeclineAndAMissedOfferBothStartTheRecharge) {
    Use({Entry(BonusType::CASTLE_BOOST, 120, 20)});
    Seconds(3.1f);
    Tap(panel->_btnTicket.Get());
    HWBonusCastleBoost* window = Window<HWBonusCastleBoost>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->_labelDescription->text(),
              "Increases earnings from your Town Hall by <#54E153>x2</color>\nfor <#54E153>2m 0 s</color>");
    EXPECT_EQ(window->_labelBtnBy->text(), "10<sprite=\"icons_currency\" index=6>");
    Screenshot("bonus_castle_boost.png");
    Events();
    Tap(window->_btnClose.Get());
    // Declining brings the panels back before it sends the close event.
    EXPECT_EQ(Events(), (std::vector<std::string>{"19+", "20+", "21+", "22+", "14+", "close"}));
    EXPECT_EQ(panel->_state, HPBonusStore::BonusState::REFRESH);
    EXPECT_FALSE(TicketShown());
    Seconds(20.5f);
    ASSERT_TRUE(TicketShown());
    // A little more than the 60 s an offer stays up.
    Seconds(60.5f);  // untouched: the offer runs out
    EXPECT_FALSE(TicketShown());
    EXPECT_EQ(panel->_state, HPBonusStore::BonusState::REFRESH);
    // Neither the declined nor the missed offer costs gems.
    EXPECT_EQ(saver.hard, 100);
}

TEST(BonusWindowTexts, DurationAndGemLabel) {
    // Minutes appear above 60 seconds: 60 stays "60 seconds", while 90 becomes "1m 30 s".
    EXPECT_EQ(HWBonusWindow::DurationText(120), "2m 0 s");
    EXPECT_EQ(HWBonusWindow::DurationText(90), "1m 30 s");
    EXPECT_EQ(HWBonusWindow::DurationText(30), "30 seconds");
    EXPECT_EQ(HWBonusWindow::DurationText(60), "60 seconds");
    // With false the label uses sprite index 7; the windows opened with enough gems in these tests
    // show index 6.
    EXPECT_EQ(HWBonusWindow::GemLabel(10, false), "10<sprite=\"icons_currency\" index=7>");
}

TEST_F(BonusLoopTest, CastleAndMineBoostsActOnTheCastleAndUndoAtTheEnd) {
    Engine::GameObject* castleObject = Engine::GameObject::Create("CastleView");
    CastleView* castle = castleObject->AddComponent<CastleView>();
    Use({Entry(BonusType::CASTLE_BOOST, 30, 10), Entry(BonusType::MINE_BOOST, 30, 10)});
    // Without a rebuilt mine the mine boost would be drawn again and the second round could wait
    // forever.
    saver.rebuilded = {"Copper"};
    // The pool does not repeat an entry until it is empty, so both kinds come round. An offer of
    // the other kind is left to run out and recharge while the loop steps on second by second.
    for (BonusType kind : {BonusType::CASTLE_BOOST, BonusType::MINE_BOOST}) {
        SCOPED_TRACE(static_cast<int>(kind));
        while (!panel->_currentBonus || panel->_currentBonus->Type() != kind || !TicketShown()) Seconds(1);
        Tap(panel->_btnTicket.Get());
        // The two windows are different classes, so one branch is cast to the base to give the
        // expression a single type.
        HWBonusWindow* window = kind == BonusType::CASTLE_BOOST
                                    ? static_cast<HWBonusWindow*>(Window<HWBonusCastleBoost>())
                                    : Window<HWBonusMineBoost>();
        ASSERT_NE(window, nullptr);
        Tap(window->_btnBuy.Get());
        Seconds(0.5f);
        TapScreen();
        Seconds(0.3f);
        EXPECT_EQ(castle->IsReduced(), kind == BonusType::CASTLE_BOOST);
        // The mine boost brings the multiplier to 4 although the entry's own is 2. In the castle's
        // round it must stay at 1.
        EXPECT_EQ(CastleView::MineMult, kind == BonusType::MINE_BOOST ? 4 : 1);
        // Half a second more than the entry's active time, so the effect must be undone by now.
        Seconds(30.5f);
        EXPECT_FALSE(castle->IsReduced());
        EXPECT_EQ(CastleView::MineMult, 1);
    }
}

TEST_F(BonusLoopTest, PayOutWindowsPayTwelveCastleCyclesAndSixHundredManaPerLevel) {
    Engine::GameObject* castleObject = Engine::GameObject::Create("CastleView");
    CastleView* castle = castleObject->AddComponent<CastleView>();
    Frame();
    // Fifty coins a cycle over twelve cycles give the 600 checked below.
    castle->_bonusCoins = 50;
    saver.savedSlots.clear();
    const int coins = saver.soft, xp = saver.xp;
    for (BonusType kind : {BonusType::EXTRA_INCOME, BonusType::MANA, BonusType::GEMS}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // The bonus is shared with the window, so the amount the window sets can be read from this
        // pointer.
        auto bonus = std::make_shared<Bonus>(Entry(kind, 0));
        Engine::GameObject* go = host->CreateWindowNamed(
            BonusWindowName(kind),
            std::make_shared<ObjectArray>(ObjectArray{bonus, static_cast<Engine::Component*>(panel)}));
        ASSERT_NE(go, nullptr);
        auto* window = go->GetComponent<HWBonusWindow>();
        Frame();
        if (kind == BonusType::EXTRA_INCOME) {
            EXPECT_EQ(bonus->RewardValue(), 600);
            EXPECT_NE(window->_labelDescription->text().find("600"), std::string::npos);
            Screenshot("bonus_extra_income.png");
        }
        if (kind == BonusType::MANA) {
            // 600 for each level, and the saved index 1 counts as the second level.
            EXPECT_EQ(bonus->RewardValue(), 1200);
            Screenshot("bonus_mana.png");
        }
        if (kind == BonusType::GEMS) {
            // Gems are not sold for gems: this window has the advert button alone.
            EXPECT_FALSE(window->_btnBuy);
            Screenshot("bonus_gems.png");
        }
        // The advert path: the window's rewarded-advert button reports success.
        window->_playReward->OnPlayed();
        window->PurchasingBonus();  // a second grant pays nothing
        Frame();
        HWFeedback* popup = Window<HWFeedback>();
        ASSERT_NE(popup, nullptr);
        if (kind == BonusType::EXTRA_INCOME) {
            EXPECT_EQ(popup->_description->text(), "<sprite=\"icons_currency\" index=4> 600 Coins");
        }
        if (kind == BonusType::MANA) {
            EXPECT_EQ(popup->_description->text(), "<sprite=\"icons_currency\" index=10> 1200 Power Mana");
        }
        // Closes this round's popup before the next window opens, so the next search for a popup
        // cannot find the old one.
        Seconds(0.5f);
        TapScreen();
        Seconds(0.5f);
    }
    EXPECT_EQ(saver.soft, coins + 600);
    EXPECT_EQ(saver.xp, xp + 1200);
    // 100 gems at the start and 5 from the gems entry; the advert path took no price in the other
    // two rounds.
    EXPECT_EQ(saver.hard, 105);
    // One played advert for each of the three windows. The direct second call of PurchasingBonus
    // is not counted.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(PlayReward::kAdsPlayedKey), 3);
}

// Mana paid onto a stored amount that is already the largest number stays
// there rather than turning negative.
TEST_F(BonusLoopTest, ManaPaidOntoTheLargestAmountStaysThere) {
    // Five below the limit, while this level pays 1200, so a plain sum would overflow.
    saver.xp = std::numeric_limits<int>::max() - 5;
    auto bonus = std::make_shared<Bonus>(Entry(BonusType::MANA, 0));
    Engine::GameObject* go = host->CreateWindowNamed(
        BonusWindowName(BonusType::MANA),
        std::make_shared<ObjectArray>(ObjectArray{bonus, static_cast<Engine::Component*>(panel)}));
    ASSERT_NE(go, nullptr);
    Frame();
    go->GetComponent<HWBonusWindow>()->_playReward->OnPlayed();
    Frame();
    EXPECT_EQ(saver.xp, std::numeric_limits<int>::max());
}

TEST_F(BonusLoopTest, GemShortfallSpendsNothingAndKeepsTheWindowOpen) {
    // Three gems against the entry's price of 10.
    saver.hard = 3;
    auto bonus = std::make_shared<Bonus>(Entry(BonusType::HEALTH, 60));
    Engine::GameObject* go = host->CreateWindowNamed(
        "HWBonusHealth", std::make_shared<ObjectArray>(ObjectArray{bonus, static_cast<Engine::Component*>(panel)}));
    auto* window = go->GetComponent<HWBonusHealth>();
    Frame();
    Screenshot("bonus_health.png");
    Tap(window->_btnBuy.Get());
    // A whole second, so that a late payment or a late close would show up in the checks.
    Seconds(1);
    EXPECT_EQ(saver.hard, 3);
    EXPECT_FALSE(window->Granted());
    EXPECT_TRUE(go->activeInHierarchy());
    EXPECT_EQ(Window<HWFeedback>(), nullptr);
    // No advert service in this scene: the advert button says so.
    Tap(window->_btnAds.Get());
    EXPECT_TRUE(window->_labelNoAdvert->gameObject().activeSelf());
    EXPECT_EQ(window->_labelNoAdvert->text(), HWBonusWindow::kNoAdvertText);
}

TEST_F(BonusLoopTest, GameSpeedWindowPaysItsPriceAndRaisesItsActivationButNeverEndsAnOffer) {
    int activations = 0;
    Dispatcher::OnActivatedBonusGameSpeed += Dispatcher::NoArgHandler([&] { ++activations; });
    Engine::GameObject* go =
        host->CreateWindowNamed("HWBonusGameSpeed", std::make_shared<ObjectArray>(ObjectArray{15, 20}));
    // The Ref can still be asked after the window is destroyed, when the raw pointer may no longer
    // be used.
    const Engine::Ref<Engine::GameObject> alive(go);
    auto* window = go->GetComponent<HWBonusGameSpeed>();
    Frame();
    EXPECT_EQ(window->_labelDescription->text(),
              "Save time<space=-0.25em>!\n<#54E153>Double your game speed</color> for <#54E153>15 "
              "minutes</color><space=-0.25em>!");
    EXPECT_EQ(window->_labelBtnBy->text(), "20<sprite=\"icons_currency\" index=6>");
    Screenshot("bonus_game_speed.png");
    Events();
    Tap(window->_btnBuy.Get());
    Tap(window->_btnBuy.Get());  // the button lost its handlers: nothing more is paid
    // 100 gems less one price of 20; a second payment would leave 60.
    EXPECT_EQ(saver.hard, 80);
    EXPECT_EQ(activations, 1);
    Seconds(0.5f);
    EXPECT_FALSE(alive.IsValid());
    // The panels come back, but there is no "close", "accrual" or "repeal", the events that would
    // reach a ticket.
    EXPECT_EQ(Events(), (std::vector<std::string>{"14+", "19+", "21+", "20+", "22+"}));
}

TEST_F(BonusLoopTest, ChestPaysTheRewardFixedAtOpeningAndBothExitsEndTheOffer) {
    auto bonus = std::make_shared<Bonus>(Entry(BonusType::CHEST, 0));
    // Opens a new chest window for the same bonus, with the main ticket as the sender. The test
    // needs three: one bought, one declined and one without a reward.
    auto open = [&] {
        Engine::GameObject* go = host->CreateWindowNamed(
            "HWBonusChest", std::make_shared<ObjectArray>(ObjectArray{bonus, static_cast<Engine::Component*>(panel)}));
        return go ? go->GetComponent<HWBonusChest>() : nullptr;
    };
    // A draw of 0 picks the item.
    HWBonusChest* chest = open();
    ASSERT_NE(chest, nullptr);
    ASSERT_TRUE(chest->_rewardItem);
    // A fixed seed before the first frame keeps the picture the same from run to run.
    Engine::Random::InitState(1);
    Frame();
    Screenshot("bonus_chest.png");
    EXPECT_EQ(chest->_containParent->transform().childCount(), 4);  // coins, gems, mana, the item
    // Copied before the purchase, because the checks below need it when the window may be gone.
    const OfferItem reward = *chest->_rewardItem;
    const int gems = saver.hard, coins = saver.soft, xp = saver.xp;
    Events();
    Tap(chest->_btnBuy.Get());
    EXPECT_EQ(Events(), (std::vector<std::string>{"19+", "20+", "21+", "22+", "14+", "close"}));
    // The price of 10 is taken for any reward, and kGems come back if the reward is gems. The
    // checks on coins and mana work the same way and expect no change when the reward is of
    // another kind.
    EXPECT_EQ(saver.hard, gems - 10 + (reward.rewardType == RouletteRewardType::hard ? HWBonusChest::kGems : 0));
    EXPECT_EQ(saver.soft, coins + (reward.rewardType == RouletteRewardType::soft ? reward.rewardCount : 0));
    EXPECT_EQ(saver.xp, xp + (reward.rewardType == RouletteRewardType::mana ? reward.rewardCount : 0));
    if (reward.rewardType == RouletteRewardType::item) {
        EXPECT_EQ(std::count(saver.inventory.begin(), saver.inventory.end(), reward.rewardValue), 1);
    }
    HWChestReward* shown = Window<HWChestReward>();
    ASSERT_NE(shown, nullptr);
    Seconds(0.5f);

    // Declining ends the offer too.
    HWBonusChest* second = open();
    Frame();
    Events();
    Tap(second->_btnClose.Get());
    EXPECT_EQ(Events(), (std::vector<std::string>{"19+", "20+", "21+", "22+", "14+", "close"}));

    // Without a usable fifth entry the grant pays nothing, and the window still goes.
    HWBonusChest* broken = open();
    broken->_chestStore._chests.resize(4);
    Engine::LogCapture log;
    // The reward is fixed at opening, so Init has to run again to see the shortened list.
    broken->Init(std::make_shared<ObjectArray>(ObjectArray{bonus, static_cast<Engine::Component*>(panel)}));
    EXPECT_FALSE(broken->_rewardItem);
    EXPECT_EQ(log.CountContaining("no bonus chest entry"), 1);
    const int before = saver.hard;
    Frame();
    Tap(broken->_btnBuy.Get());
    EXPECT_EQ(saver.hard, before - 10);
    const std::vector<std::string> after = Events();
    // Counts the close event alone; the panel events around it were checked above.
    EXPECT_EQ(std::count(after.begin(), after.end(), "close"), 1);
}

TEST_F(BonusLoopTest, ChestRewardOpensOnATapRevealsAfterTwoRealSecondsAndClosesByItself) {
    // At half speed a wait in scaled time would last twice as long and miss the checks below.
    Engine::Time::SetTimeScale(0.5f);  // the waits are real time
    OfferItem coins(RouletteRewardType::soft, "<sprite=\"icons_currency\" index=4> 600 Coins", 600);
    coins.icon = "icons_currency/4";
    Stowline::Item* sword = ItemCatalogue::Shared().GetItem("Sword2");
    struct Case {
        // Holds an OfferItem in the first case and an ItemReward in the second; the window has to
        // tell them apart.
        std::any reward;
        bool background;
        std::string text;
    };
    for (const Case& c :
         {Case{coins, false, coins.rewardValue}, Case{ItemReward(sword, 2), true, HWChestReward::kNewItemText}}) {
        Engine::GameObject* go = host->CreateWindowNamed(
            "HWChestReward", std::make_shared<ObjectArray>(ObjectArray{ChestType::Common, c.reward}));
        // Lets the test ask at the end whether the window has destroyed itself.
        const Engine::Ref<Engine::GameObject> alive(go);
        auto* window = go->GetComponent<HWChestReward>();
        Frame();
        Screenshot(c.background ? "chest_reward_closed.png" : "chest_reward_closed_coins.png");
        Tap(window->_btnTap.Get());
        Seconds(1);
        Tap(window->_btnTap.Get());  // opening: ignored
        EXPECT_FALSE(window->_closeOnTap);
        // One second, the frame of the ignored tap and 1.1 s more pass the two seconds of the
        // opening.
        Seconds(1.1f);
        EXPECT_TRUE(window->_closeOnTap);
        EXPECT_EQ(window->_description->text(), c.text);
        EXPECT_EQ(window->_back->enabled(), c.background);
        Screenshot(c.background ? "chest_reward_item.png" : "chest_reward_coins.png");
        // No further tap is made, so the window has to close by itself in this time.
        Seconds(3.5f);
        EXPECT_FALSE(alive.IsValid());
    }
    // The time scale is global and would slow down the tests that follow.
    Engine::Time::SetTimeScale(1);
}

TEST_F(BonusLoopTest, AdditionalTicketOffersAnInstantBonusOnlyWhileATimedOneRuns) {
    // One timed entry for the main ticket and one instant entry for the second ticket to find in
    // the same pool.
    Use({Entry(BonusType::MOVE_FASTER, 120, 30), Entry(BonusType::GEMS, 0, 15)});
    Seconds(3.1f);
    while (panel->_currentBonus->Type() != BonusType::MOVE_FASTER) panel->Create();
    Seconds(5);
    EXPECT_FALSE(extra->isActive);  // no timed bonus runs
    Tap(panel->_btnTicket.Get());
    Tap(Window<HWBonusMoveFaster>()->_btnBuy.Get());
    Seconds(0.5f);
    TapScreen();
    Seconds(0.3f);
    ASSERT_TRUE(panel->isActiveBonus);
    Frame();
    ASSERT_TRUE(extra->isActive);
    // Gems is the instant entry of the list; move faster is timed and must not be offered here.
    EXPECT_EQ(extra->_currentBonus->Type(), BonusType::GEMS);
    Screenshot("bonus_tickets.png");
    Tap(extra->_btnTicketInsta.Get());
    HWBonusGems* gems = Window<HWBonusGems>();
    ASSERT_NE(gems, nullptr);
    gems->_playReward->OnPlayed();
    Seconds(0.5f);
    TapScreen();
    Seconds(0.3f);
    // Taking the bonus ends the offer and starts its recharge of 15 s, which is still running at
    // this point.
    EXPECT_FALSE(extra->isActive);
    EXPECT_EQ(extra->_state, HPBonusStore::BonusState::REFRESH);
    EXPECT_EQ(panel->_state, HPBonusStore::BonusState::ACTIVATE);  // the main ticket goes on
    // 100 gems less 10 for the timed bonus, then 5 from the gems window.
    EXPECT_EQ(saver.hard, 95);
}

TEST_F(BonusLoopTest, AdditionalTicketWithNothingInstantRetriesAtMostOnceASecond) {
    Use({Entry(BonusType::MOVE_FASTER, 120, 30)});
    Seconds(3.1f);
    // Set by hand, as the second ticket goes by this flag alone; no boost has to be bought.
    panel->isActiveBonus = true;
    Engine::LogCapture log;
    int pools = 0;
    for (int i = 0; i < 120; ++i) {
        // A change in the pool's size between two frames is taken as the sign of a try.
        const size_t before = panel->_store->_bonuses.size();
        Frame();
        if (panel->_store->_bonuses.size() != before) ++pools;
    }
    EXPECT_FALSE(extra->isActive);
    // 120 frames are two seconds, so tries about one second apart come to three at the most: at
    // the start, after one second and after two.
    EXPECT_LE(pools, 3);  // a try each second, not each frame
    // Back in ALIVE the ticket can try again; in REFRESH, Update would not draw.
    EXPECT_EQ(extra->_state, HPBonusStore::BonusState::ALIVE);
}

TEST(PlayRewardTest, OneDayModeKeepsTheBlockerForFiveHoursAcrossARestart) {
    Engine::ManualClockSource clock(Engine::FromDateParts(2026, 12, 27, 10, 0, 0));
    Engine::DeviceClock::Install(&clock);
    Engine::Runtime rt;
    // Builds a fresh button with its blocker hidden. A blocker that is later active was therefore
    // raised by the button itself, from the stored start time.
    auto make = [&] {
        Engine::GameObject* go = Engine::GameObject::Create("Button");
        auto* reward = go->AddComponent<PlayReward>();
        reward->OneDay = true;
        reward->Blocker = Engine::GameObject::Create("Blocker", &go->transform());
        reward->Blocker->SetActive(false);
        return reward;
    };
    PlayReward* first = make();
    first->SetBoostTime3(Engine::DeviceClock::TicksText(Engine::DeviceClock::NowTicks()));  // started at 10:00
    // 14:59, one minute short of the five hours.
    clock.AdvanceSeconds(4 * 3600 + 59 * 60);
    PlayReward* later = make();  // a new button, as after a restart
    // A new button gets one frame to bring its blocker up to date before the check.
    rt.Step(1.f / 60);
    EXPECT_TRUE(later->Blocker->activeSelf());
    // 15:01, one minute past the five hours.
    clock.AdvanceSeconds(120);
    PlayReward* after = make();
    rt.Step(1.f / 60);
    EXPECT_FALSE(after->Blocker->activeSelf());

    // Started with the clock ten years ahead, then the clock put right: the
    // lock holds five hours from then, not ten years.
    clock.AdvanceSeconds(10 * 365.0 * 86'400);
    after->SetBoostTime3(Engine::DeviceClock::TicksText(Engine::DeviceClock::NowTicks()));
    clock.AdvanceSeconds(-10 * 365.0 * 86'400);
    // The stored start now lies ten years ahead of the clock, and this button is the first to see
    // that.
    PlayReward* putRight = make();
    rt.Step(1.f / 60);
    EXPECT_TRUE(putRight->Blocker->activeSelf());
    // Five hours and a minute after the clock was put right.
    clock.AdvanceSeconds(5 * 3600 + 60);
    PlayReward* fiveHoursOn = make();
    rt.Step(1.f / 60);
    EXPECT_FALSE(fiveHoursOn->Blocker->activeSelf());
    // The clock source is a local of this test, so it is taken out before it goes away.
    Engine::DeviceClock::Install(nullptr);
}

}  // namespace
