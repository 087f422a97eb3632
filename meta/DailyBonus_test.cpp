/*
 * Tests the daily prize from the calendar check to the payout. A manual clock and stored
 * preferences set the date, the business manager started with the scene runs the check, and a tap
 * fed through the input system takes the prize. Results are read from the preferences, the wallets
 * and the inventory. Cases in a loop share the saver and the preferences, so each one resets what
 * it depends on.
 */
#include "castle/BusinessManager.h"
#include "castle/CastleTestScene.h"
#include "castle/CoinsController.h"
#include "castle/GemsController.h"
#include "castle/ShowDamage.h"
#include "meta/DailyPrizesManager.h"
#include "meta/HWDailyBonus.h"
#include "meta/HWWelcomeBack.h"
#include "meta/MetaPanels.h"
#include "meta/MetaTestHost.h"
#include "meta/MetaWindows.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Input.h"
#include "platform/render/Screen.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "services/AnalyticsTimerService.h"
#include "shell/ui/UIHandler.h"
#include "tests/support/UiScreenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using Engine::PlayerPrefs;

struct Date {
    int year, month, day;
    // Goes through the engine's calendar, so leap years count: 10 June 2026 is day 161.
    int DayOfYear() const { return Engine::ToDateParts(Engine::FromDateParts(year, month, day)).dayOfYear; }
};

// A level interface with the meta windows, the business manager and the
// daily check connected as in a level scene, a castle whose next level costs
// `price` coins, a reward display on the scene's wallets and a device clock
// at noon of a set date; saved level index 3, second session.
class DailyBonusTest : public CastleTestScene {
protected:
    DailyBonusTest() {
        Engine::Log::SetEcho(false);
        Engine::DeviceClock::Install(&clock);
        SetNow({2026, 6, 10});
        saver.level = 3;
        saver.soft = 1000;
        saver.hard = 50;
        Slot("Castle", 0);
        // The check refuses a first session, so two is the lowest count that lets it run.
        Sessions(2);
        rt.RegisterScene("Empty", [](Engine::Scene&) {});
    }
    // The clock is a member of this fixture, so it is uninstalled before it is destroyed.
    ~DailyBonusTest() override { Engine::DeviceClock::Install(nullptr); }

    void SetNow(Date d) { clock.Set(Engine::FromDateParts(d.year, d.month, d.day, 12)); }
    static void Sessions(int n) { PlayerPrefs::SetString("AnalyticsTimerService.numSessions", std::to_string(n)); }
    // Writes all four keys, so no part of an earlier case's date or cycle is left.
    static void Stored(int year, int days, int prizeDay, int weeks = 0) {
        PlayerPrefs::SetInt(DailyPrizesManager::kYearKey, year);
        PlayerPrefs::SetInt(DailyPrizesManager::kDaysKey, days);
        PlayerPrefs::SetInt(DailyPrizesManager::kPrizeDayKey, prizeDay);
        PlayerPrefs::SetInt(DailyPrizesManager::kWeekKey, weeks);
    }

    // The scene's interface and castle, started; the castle earns 60 coins a
    // minute and its next level costs `price`.
    void Start(int price = 10000) {
        // The price goes into the tables before the castle is made; the prizes that depend on it
        // are checked against this number.
        Tables("Castle,,,0," + std::to_string(price) + ",\"1,0\",,\n", "Castle,IncomeSoftCurrency,3,0\n");
        host = MakeMetaTestHost(rt);
        AddBusinessManager(*host);
        BuildMetaPanels(host->gameObject(), *host);
        show = Engine::GameObject::Create("ShowDamage")->AddComponent<ShowDamage>();
        show->_coinsController = &coins;
        show->_gemsController = &gems;
        show->_uiHandler = host;
        MakeCastle();
        castle->_bonusCoins = 60;
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) Frame();
    }
    // Null when no such window is open, which several tests rely on.
    HWDailyBonus* Window() { return rt.FindObjectOfType<HWDailyBonus>(); }
    // Taps the middle of the screen, where the window takes the tap.
    void TapScreen() {
        // Layout runs first so the tap meets up-to-date rectangles. Press and release are both fed
        // before one frame and make a single tap.
        Engine::UISystem::LayoutAll();
        Engine::Input::FeedPointerDown({270, 480});
        Engine::Input::FeedPointerUp({270, 480});
        Frame();
    }
    // Opens the window as the check does, for day 1-7 of a week count.
    HWDailyBonus* Open(int day, int weeks) {
        // The values follow the order the check itself sends: prize day, weeks, year, day of the
        // year. 2026 and 161 match the fixture's clock.
        host->CreateWindowNamed("HWDailyBonus", std::make_shared<ObjectArray>(ObjectArray{
                                                    std::any(day), std::any(weeks), std::any(2026), std::any(161)}));
        // The window refuses taps while it opens, so callers get it once they can tap.
        Seconds(1);
        return Window();
    }

    Engine::ManualClockSource clock;
    CoinsController coins;
    GemsController gems;
    UIHandler* host = nullptr;
    ShowDamage* show = nullptr;
};

// Each case runs the check on a stored date, then taps and compares the four stored values. The
// prize day must be unchanged until the tap.
TEST_F(DailyBonusTest, TheCheckCountsCalendarDaysAndStoresTheDayOnlyWhenTaken) {
    struct Case {
        const char* name;
        std::optional<std::vector<int>> stored;  // year, day of the year, prize day, weeks
        Date now;
        int day;  // the day offered; 0 = no window
        int weeks;
    };
    // The offer depends on the count of days between the dates, not on the day of the year alone.
    // Day 161 after day 160 is one day on, so prize day 2 becomes 3; a gap of 61 days also moves
    // it one step. After day 7 the count returns to 1 and a week is added. In the last backward
    // case, day 300 of 2026 is a larger number than day 10 of 2027 but still the earlier date, so
    // nothing is offered.
    const Case cases[] = {
        {"first check of an install", std::nullopt, {2026, 6, 10}, 1, 0},
        {"the same day", std::vector{2026, 161, 2, 0}, {2026, 6, 10}, 0, 0},
        {"the next day", std::vector{2026, 160, 2, 0}, {2026, 6, 10}, 3, 0},
        {"31 December to 1 January", std::vector{2026, 365, 3, 0}, {2027, 1, 1}, 4, 0},
        {"out of a leap year", std::vector{2028, 366, 3, 0}, {2029, 1, 1}, 4, 0},
        {"a gap of days does not catch up", std::vector{2026, 100, 2, 0}, {2026, 6, 10}, 3, 0},
        {"after day 7 a new week", std::vector{2026, 160, 7, 0}, {2026, 6, 10}, 1, 1},
        {"clock moved back a day", std::vector{2026, 162, 2, 0}, {2026, 6, 10}, 0, 0},
        {"clock moved back into the year before", std::vector{2027, 10, 2, 0}, {2026, 10, 27}, 0, 0},
        {"a stored day out of range reads as yesterday", std::vector{2026, 9999, 0, 0}, {2026, 6, 10}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tap of the case before stored its own date and prize day, which would otherwise
        // decide this case, above all the one with nothing stored.
        for (const char* key : {DailyPrizesManager::kYearKey, DailyPrizesManager::kDaysKey,
                                DailyPrizesManager::kPrizeDayKey, DailyPrizesManager::kWeekKey})
            PlayerPrefs::DeleteKey(key);
        if (c.stored) Stored((*c.stored)[0], (*c.stored)[1], (*c.stored)[2], (*c.stored)[3]);
        SetNow(c.now);
        // Loading the empty scene drops the previous interface, so a window found later belongs to
        // this case.
        rt.LoadSceneNow("Empty");
        Start();
        Seconds(1.6f);  // the business manager runs the check
        HWDailyBonus* window = Window();
        if (c.day == 0) {
            EXPECT_EQ(window, nullptr);
            continue;
        }
        ASSERT_NE(window, nullptr);
        // The window counts days from 0, the table from 1.
        EXPECT_EQ(window->_currentDays, c.day - 1);
        EXPECT_EQ(window->_weekCount, c.weeks);
        const int storedDay = PlayerPrefs::GetInt(DailyPrizesManager::kPrizeDayKey, -1);
        EXPECT_EQ(storedDay, c.stored ? (*c.stored)[2] : -1) << "nothing is stored before the tap";
        Seconds(1);
        TapScreen();
        EXPECT_EQ(PlayerPrefs::GetInt(DailyPrizesManager::kPrizeDayKey, -1), c.day);
        EXPECT_EQ(PlayerPrefs::GetInt(DailyPrizesManager::kWeekKey, -1), c.weeks);
        EXPECT_EQ(PlayerPrefs::GetInt(DailyPrizesManager::kYearKey, -1), c.now.year);
        EXPECT_EQ(PlayerPrefs::GetInt(DailyPrizesManager::kDaysKey, -1), c.now.DayOfYear());
    }
}

// Each case fails one condition only: level 1 in the second session, then level 3 in the first. A
// refused check must not write a date, or it would use up the day.
TEST_F(DailyBonusTest, NoCheckBeforeTheThirdLevelOrInTheFirstSession) {
    struct Case {
        int level, sessions;
    };
    for (const Case& c : {Case{1, 2}, Case{3, 1}}) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.sessions));
        saver.level = c.level;
        Sessions(c.sessions);
        AnalyticsTimerService::Destroy(true);  // reads the sessions anew
        rt.LoadSceneNow("Empty");
        Start();
        Seconds(2);
        EXPECT_EQ(Window(), nullptr);
        EXPECT_FALSE(PlayerPrefs::HasKey(DailyPrizesManager::kYearKey));
        EXPECT_FALSE(PlayerPrefs::HasKey(DailyPrizesManager::kPrizeDayKey));
    }
}

TEST_F(DailyBonusTest, OneTapPaysOnceThenTheWindowClosesAndTheIncomeIsOffered) {
    // A stamp 70 minutes in the past gives the castle income to offer. It is stored before Start,
    // so the business manager finds it.
    const int64_t away = Engine::AddTicks(Engine::DeviceClock::NowTicks(), -Engine::SecondsToTicks(70 * 60));
    PlayerPrefs::SetString(BusinessManager::kStampKey, Engine::DeviceClock::TicksText(away));
    Start();
    Seconds(1.6f);
    HWDailyBonus* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(rt.FindObjectOfType<HWWelcomeBack>(), nullptr) << "the income waits for the daily window";
    TapScreen();  // before the opening allows taps: refused
    EXPECT_EQ(saver.hard, 50);
    Seconds(1);
    EXPECT_EQ(window->_items[0]->State(), DailyBonusState::AVAILABLE);
    Engine::SaveUiScreenshot("WICKER_META_PNG_DIR", "daily_prizes.png");
    TapScreen();
    // The second tap falls on a prize already taken: the gems go from 50 to 53 once, and only one
    // sword is added.
    TapScreen();
    EXPECT_EQ(saver.hard, 53);
    EXPECT_EQ(std::count(saver.inventory.begin(), saver.inventory.end(), "Sword2|1"), 1);
    EXPECT_TRUE(window->_items[0]->IsClicked());
    EXPECT_TRUE(window->_items[0]->_check->activeSelf()) << "the taken day shows its check";
    // The second lets the window close, after which the waiting income window may open.
    Seconds(1);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_NE(rt.FindObjectOfType<HWWelcomeBack>(), nullptr);
}

// Opens the window directly for a chosen day and week, so payouts are checked apart from the
// calendar.
TEST_F(DailyBonusTest, EachDayPaysItsPrize) {
    struct Case {
        int day, weeks, price;
        int coins, gems;
        const char* item;  // exact item, or a grade suffix ("|1") of a random one
    };
    // Week 0 gives a fixed item on days 1 and 7; later weeks draw one at random, so only its grade
    // is known. In these rows day 4 pays a tenth of the next level's price, 1000 for 10000 and
    // 2000 for 20000, while day 3 rises only from 500 to 600.
    const Case cases[] = {
        {1, 0, 10000, 0, 3, "Sword2|1"},  {1, 1, 10000, 0, 3, "|1"},  {2, 0, 10000, 300, 0, ""},
        {3, 0, 10000, 500, 5, ""},        {3, 0, 20000, 600, 5, ""},  {4, 0, 10000, 1000, 0, ""},
        {4, 0, 20000, 2000, 0, ""},       {5, 0, 10000, 800, 10, ""}, {6, 0, 10000, 0, 15, ""},
        {7, 0, 10000, 0, 30, "Armor3|3"}, {7, 2, 10000, 0, 30, "|3"},
    };
    const std::vector<std::string> random{"Sword2", "Armor2", "Sword3", "Armor3", "Necklace1", "Necklace2"};
    for (const Case& c : cases) {
        SCOPED_TRACE("day " + std::to_string(c.day) + " week " + std::to_string(c.weeks) + " price " +
                     std::to_string(c.price));
        // The stored date equals the clock's, so the day count is 0 and the only window is the one
        // opened below.
        Stored(2026, 161, 1);  // taken today: no window of the check's own
        rt.LoadSceneNow("Empty");
        // The saver outlives the scene, so the wallets and inventory go back to the amounts that
        // the sums below start from.
        saver.soft = 1000;
        saver.hard = 50;
        saver.inventory.clear();
        Start(c.price);
        // Stops the case if the table's price did not reach the castle, since the expected coins
        // are derived from it.
        ASSERT_EQ(castle->Get("Castle")->upgradeLevel->GetPrice(saver.GetLevel("Castle")), c.price);
        HWDailyBonus* window = Open(c.day, c.weeks);
        ASSERT_NE(window, nullptr);
        if (c.day == 4) {
            // Entry 3 is day 4, whose amount changes with the price; the label has to match the
            // coins paid.
            EXPECT_EQ(window->_items[3]->_amount->text(), std::to_string(c.coins)) << "shown as paid";
        }
        TapScreen();
        EXPECT_EQ(saver.soft, 1000 + c.coins);
        EXPECT_EQ(saver.hard, 50 + c.gems);
        const std::string item = c.item;
        // An empty text means no item at all, a leading bar means a random item of that grade, and
        // anything else is the exact entry.
        if (item.empty()) {
            EXPECT_TRUE(saver.inventory.empty());
        } else if (item[0] == '|') {
            ASSERT_EQ(saver.inventory.size(), 1u);
            const std::string& got = saver.inventory[0];
            // Longer than two characters, so cutting off the grade leaves a name: "Sword3|1"
            // splits into "Sword3" and "|1".
            ASSERT_GT(got.size(), 2u);
            EXPECT_EQ(got.substr(got.size() - 2), item);
            EXPECT_NE(std::find(random.begin(), random.end(), got.substr(0, got.size() - 2)), random.end());
        } else {
            // Comparing the whole list also proves that nothing else was added.
            EXPECT_EQ(saver.inventory, std::vector<std::string>{item});
        }
    }
}

}  // namespace
