/*
 * Tests the offline income from the stored stamp up to the window that offers it. The fixture
 * starts a UI with its manager and then a castle with a set rate, while a recording window stands
 * in for the real one. Tests that concern a cold start write the stamp before Start, because the
 * manager measures the absence in the first frame; the others write it afterwards. Time passes
 * either by frames of 0.02 seconds or by moving the manual clock.
 */
#include "castle/BusinessManager.h"

#include "castle/BusinessView.h"
#include "castle/CastleView.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/TextLabel.h"
#include "services/ServicesFixture.h"
#include "shell/ui/UIHandler.h"
#include "shell/ui/Widget.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <utility>
#include <vector>

namespace {

// The welcome-back window as one that records what it was opened with.
class HWWelcomeBack : public Widget {
public:
    // Static, because the manager creates the windows itself and the tests have no pointer to
    // them; the fixture clears the list before a test.
    static inline std::vector<std::pair<int, bool>> opened;
    void Init(const ObjectArrayPtr& param) override {
        // The casts require exactly int and bool and throw on another type, so a changed argument
        // type fails the test.
        opened.emplace_back(std::any_cast<int>(param->at(0)), std::any_cast<bool>(param->at(1)));
    }
};

// A level UI with its business manager, a castle earning 60 coins a minute
// and a manual device clock.
class BusinessManagerTest : public ServicesFixture {
protected:
    BusinessManagerTest() {
        Engine::Log::SetEcho(false);
        HWWelcomeBack::opened.clear();
        // The name has to match the one the manager asks for, and Start also lists it among the
        // handler's window prefabs.
        rt.RegisterTemplate("HWWelcomeBack", [](Engine::GameObject& root) { root.AddComponent<HWWelcomeBack>(); });
    }

    // Starts the scene (UI, then castle) and runs its first frame.
    BusinessManager* Start(int coinsPerMinute = 60) {
        Engine::GameObject* ui = Engine::GameObject::Create("UI");
        auto* host = ui->AddComponent<UIHandler>();
        host->_windowsPrefabs = {"HWWelcomeBack"};
        auto* business = ui->AddComponent<BusinessManager>();
        // Connects the handler's start to Begin. It is set before the first frame, in which the
        // manager must have begun.
        UIHandler::Hooks().beginBusiness = [](UIHandler& h) {
            auto* b = h.gameObject().GetComponent<BusinessManager>();
            if (b) b->Begin(h);
            return b;
        };
        castle_ = Engine::GameObject::Create("Castle")->AddComponent<CastleView>();
        Frames(1);
        // Set after the first frame, so the income measured by Begin did not yet know this rate;
        // Starting has to price the absence again.
        castle_->_bonusCoins = coinsPerMinute;
        return business;
    }
    // Writes both keys, as the manager does. Negative minutes put the stamp into the future, and
    // mode 1 marks it as made by a claim.
    void StampMinutesAgo(double minutes, int mode = 0) {
        const int64_t then = Engine::AddTicks(Engine::DeviceClock::NowTicks(), -Engine::SecondsToTicks(minutes * 60));
        Engine::PlayerPrefs::SetString(BusinessManager::kStampKey, Engine::DeviceClock::TicksText(then));
        Engine::PlayerPrefs::SetInt(BusinessManager::kModeKey, mode);
    }

    CastleView* castle_ = nullptr;
};

// Follows minutes away to counted minutes and coins at 60 a minute. Two days are 2880 minutes but
// pay for 420, and twenty minutes after a claim count as 15, of which 15 - 10 = 5 are paid. An
// hour backwards gives -60 minutes and no coins.
TEST_F(BusinessManagerTest, AbsencesTurnIntoMinutesAndCoins) {
    struct Case {
        const char* name;
        bool stamped;
        double minutesAway;
        int mode;
        int elapsed, coins;
        bool longAgo;
    };
    const Case cases[] = {
        {"no stamp", false, 0, 0, 0, 0, false},
        {"nine and a half minutes", true, 9.5, 0, 10, 0, false},
        {"seventy minutes", true, 70, 0, 70, 3600, false},
        {"two days", true, 2 * 24 * 60, 0, 2880, 420 * 60, true},
        {"stamped by a claim, twenty minutes", true, 20, 1, 15, 5 * 60, false},
        {"clock moved back an hour", true, -60, 0, -60, 0, false},
    };
    auto* business = Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Start and the case before have left a stamp, which would make the case without one fail.
        Engine::PlayerPrefs::DeleteKey(BusinessManager::kStampKey);
        if (c.stamped) StampMinutesAgo(c.minutesAway, c.mode);
        EXPECT_EQ(business->GetElapsedTime(), c.elapsed);
        EXPECT_EQ(BusinessManager::Profit(business->GetElapsedTime()), c.coins);
        EXPECT_EQ(business->GetLongAgo(), c.longAgo);
    }
}

// Covers text that is not a number, a number followed by a letter, a negative one, one too large
// for 64 bits, and zero.
TEST_F(BusinessManagerTest, BadStampTextsReadAsUnset) {
    auto* business = Start();
    for (const char* text : {"", "abc", "12x", "-5", "99999999999999999999999", "0"}) {
        SCOPED_TRACE(text);
        Engine::PlayerPrefs::SetString(BusinessManager::kStampKey, text);
        EXPECT_EQ(business->GetElapsedTime(), 0);
    }
}

TEST_F(BusinessManagerTest, RatesOfNothingOrHugeNeverGoNegative) {
    EXPECT_EQ(BusinessManager::Profit(70, 0), 0);
    // 420 minutes at two billion coins are far beyond an int, so the result stops at its largest
    // value.
    EXPECT_EQ(BusinessManager::Profit(100000, 2'000'000'000), 2'147'483'647);
    EXPECT_EQ(BusinessManager::Profit(-100000, 60), 0);
}

// The absence of 70 minutes pays (70 - 10) * 60 = 3600 coins and is offered once, although the
// scene runs on past the next stamp.
TEST_F(BusinessManagerTest, TheColdStartOfferOpensOnceAfterTheDelayAndPlayStamps) {
    StampMinutesAgo(70);
    Start();
    Frames(10);  // 0.2 s: not yet
    EXPECT_TRUE(HWWelcomeBack::opened.empty());
    // 80 frames of 0.02 seconds are 1.6 seconds, just past the delay of 1.5.
    Frames(70);  // past 1.5 s
    ASSERT_EQ(HWWelcomeBack::opened.size(), 1u);
    EXPECT_EQ(HWWelcomeBack::opened[0], std::make_pair(3600, false));
    Frames(200);  // past the five-second stamp: nothing left to offer
    EXPECT_EQ(HWWelcomeBack::opened.size(), 1u);
    // Play stamps every five seconds, so the stored one may be at most that old.
    EXPECT_LE(Engine::AddTicks(Engine::DeviceClock::NowTicks(),
                               -*Engine::DeviceClock::ParseTicks(Engine::PlayerPrefs::GetString("TimeProfit"))),
              Engine::SecondsToTicks(5));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("TimeProfitGameMod", -1), 0);
}

// When the daily check reports an open window, the manager must stay quiet until that window calls
// Starting.
TEST_F(BusinessManagerTest, AnOpenDailyWindowDefersTheOfferToItsClose) {
    StampMinutesAgo(70);
    auto* business = Start();
    bool asked = false;
    // The assignment also yields true, so one expression records the question and reports an open
    // window.
    BusinessManager::Hooks::Get().showDaily = [&] { return asked = true; };
    Frames(100);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(HWWelcomeBack::opened.empty());
    business->Starting();
    // The second call shows that a window closing twice cannot offer the income again.
    business->Starting();
    ASSERT_EQ(HWWelcomeBack::opened.size(), 1u);
    EXPECT_EQ(HWWelcomeBack::opened[0].first, 3600);
}

// Begin moved the stamp to the start of the scene, so this return measures a time far below the
// ten free minutes. With the old stamp it would count the 70 minutes again.
TEST_F(BusinessManagerTest, ABriefTripToTheBackgroundRightAfterTheStartOfferOffersNothingMore) {
    StampMinutesAgo(70);
    auto* business = Start();
    Frames(100);  // 2 s: the start offer is open, no play stamp yet
    ASSERT_EQ(HWWelcomeBack::opened.size(), 1u);
    business->OnApplicationPause(true);
    business->OnApplicationPause(false);
    EXPECT_EQ(HWWelcomeBack::opened.size(), 1u) << "the same hour offered twice";
}

// Nine hours are 540 minutes: the coins stop at 420 * 60 = 25200, and the flag is true because 540
// is above 480.
TEST_F(BusinessManagerTest, AReturnFromTheBackgroundOffersTheTimeAway) {
    auto* business = Start();
    Frames(300);  // the scene's own stamps
    business->OnApplicationPause(true);
    clock_.AdvanceSeconds(9 * 3600);
    // Six seconds of frames would be enough for a stamp; one made here would erase the absence
    // before it is measured.
    Frames(300);  // paused: no stamping
    business->OnApplicationPause(false);
    ASSERT_FALSE(HWWelcomeBack::opened.empty());
    EXPECT_EQ(HWWelcomeBack::opened.back(), std::make_pair(420 * 60, true));
}

}  // namespace

// Opens a view with 500 coins and claims them once, twice or three times over. The triple claim
// costs 5 gems, so 10 gems leave 5, while 4 gems pay nothing, keep the view open and write no
// stamp.
TEST_F(BusinessManagerTest, TheOlderIncomePanelPaysItsMultipleAndRenewsTheStamp) {
    Start();
    struct Case {
        const char* name;
        int gems;
        void (BusinessView::*claim)();
        int coins, gemsLeft;
        bool paid;
    };
    for (const Case& c : {Case{"take", 10, &BusinessView::Claim, 500, 10, true},
                          Case{"video", 10, &BusinessView::ClaimX2, 1000, 10, true},
                          Case{"gems", 10, &BusinessView::ClaimX3, 1500, 5, true},
                          Case{"gems short", 4, &BusinessView::ClaimX3, 0, 4, false}}) {
        SCOPED_TRACE(c.name);
        saver.soft = 0;
        saver.hard = c.gems;
        // Removed so that HasKey below reports a stamp written by this claim and not one left by
        // Start or the case before.
        Engine::PlayerPrefs::DeleteKey(BusinessManager::kStampKey);
        Engine::GameObject* go = Engine::GameObject::Create("BusinessView");
        auto* view = go->AddComponent<BusinessView>();
        view->BusinessText = go->AddComponent<Engine::TextLabel>();
        view->Open(500, false);
        EXPECT_EQ(view->BusinessText->text(), "Your castle has earned <#ffd400>500</color><sprite=0>");
        (view->*c.claim)();
        EXPECT_EQ(saver.soft, c.coins);
        EXPECT_EQ(saver.hard, c.gemsLeft);
        EXPECT_EQ(Engine::PlayerPrefs::HasKey(BusinessManager::kStampKey), c.paid);
        EXPECT_EQ(go->activeSelf(), !c.paid);
    }
}
