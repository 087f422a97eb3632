/*
 * Steps the engine with chosen frame lengths and checks the events sent and the record stored. A
 * test that needs earlier history saves it before calling Make, because the component reads the
 * record when it starts there. The run clock is static and outlives the component, so the fixture
 * resets it on both sides of a test; otherwise the seconds of one test would shift the goals of
 * the next.
 */
#include "services/PlaytimeDataSaver.h"

#include "kit/XOREncryption.h"
#include "platform/core/Log.h"
#include "services/AdsManager.h"
#include "services/ServicesFixture.h"

using namespace Engine;

namespace {

class PlaytimeTest : public ServicesFixture {
protected:
    PlaytimeTest() { PlaytimeDataSaver::ResetClock(); }
    ~PlaytimeTest() override { PlaytimeDataSaver::ResetClock(); }
    PlaytimeDataSaver* Make() {
        // The events pass through the analytics facade to MetricsService, where the tests read
        // them, so it is set up first.
        MakeAnalytics();
        auto* tracker = GameObject::Create("Publisher")->AddComponent<PlaytimeDataSaver>();
        // A frame of zero length runs Start without adding to the run clock.
        Frames(1, 0);  // started
        return tracker;
    }
    std::vector<std::int64_t> Milestones() {
        std::vector<std::int64_t> times;
        for (const auto& e : MetricsService::Events())
            if (e.name == "playtime") times.push_back(nlohmann::json::parse(e.paramsJson)["time"].get<std::int64_t>());
        return times;
    }
};

TEST_F(PlaytimeTest, ANewInstallReportsEachMilestoneOnceAndFlushesThoseAboveFifty) {
    Make();
    Frames(1800, 0.1f);  // 180 s
    EXPECT_EQ(Milestones(), (std::vector<std::int64_t>{5, 15, 60, 180}));
    long flushes = std::count(MetricsService::Calls().begin(), MetricsService::Calls().end(), "SendEventsBuffer");
    // Of the four milestones only 60 and 180 lie above 50, hence two flushes.
    EXPECT_EQ(flushes, 2);
    // A long frame reports one milestone per frame and skips none.
    Frames(1, 1000);
    Frames(3, 0.1f);
    EXPECT_EQ(Milestones(), (std::vector<std::int64_t>{5, 15, 60, 180, 300, 600, 900}));
}

TEST_F(PlaytimeTest, EarlierPlayTimeMovesTheFirstGoal) {
    PlaytimeData earlier = PlaytimeData::New();
    earlier.prevSessionsPlaytime = 100;
    PlaytimeDataSaver::SetSavedData(earlier);
    PlaytimeDataSaver* tracker = Make();
    // With 100 seconds already played, 180 is due after 80 more. These frames add 79 seconds, and
    // the 11 below bring it to 80.1.
    Frames(790, 0.1f);
    EXPECT_TRUE(Milestones().empty());
    Frames(11, 0.1f);
    EXPECT_EQ(Milestones(), std::vector<std::int64_t>{180});
    EXPECT_EQ(tracker->GetRangeString(), "[180..300]");
}

TEST_F(PlaytimeTest, LosingFocusStoresTheWholeRunAndSkipsAFrame) {
    PlaytimeDataSaver* tracker = Make();
    Frames(30, 1.0f);
    rt.SendApplicationFocus(false);
    PlaytimeData stored = PlaytimeDataSaver::SavedData();
    EXPECT_NEAR(stored.prevSessionsPlaytime, 30, 1e-3);
    EXPECT_EQ(tracker->Data()->prevSessionsPlaytime, 0);  // the start value stays in memory
    // The frame after the focus loss is dropped whole, so the clock stays at 30.
    Frames(1, 5.0f);
    EXPECT_NEAR(PlaytimeDataSaver::TimeUnscaled(), 30, 1e-3);
    rt.SendApplicationFocus(false);
    // Still 30 and not 60, because the first save left the record in memory unchanged.
    EXPECT_NEAR(PlaytimeDataSaver::SavedData().prevSessionsPlaytime, 30, 1e-3);
}

TEST_F(PlaytimeTest, AdvertsCountWithTheirRunningNumber) {
    PlaytimeData earlier = PlaytimeData::New();
    // The three rewarded adverts become numbers 20, 21 and 22, which covers the change from "_20"
    // to "_20+".
    earlier.rewardsCounter = 19;
    earlier.prevSessionsPlaytime = 100;
    PlaytimeDataSaver::SetSavedData(earlier);
    Make();
    DeviceSettings::SetText(R"({"network":{"reachability":"none"}})");
    for (int i = 0; i < 3; ++i) AdsManager::e_onAdShown.Invoke(AdInfo{"wheel", EAdType::REWARDED, true, "watched"});
    AdsManager::e_onAdShown.Invoke(AdInfo{"wheel_i", EAdType::INTER, true, "available"});
    // A banner is not counted and must add no name to the list.
    AdsManager::e_onAdShown.Invoke(AdInfo{"banner", EAdType::BANNER, true, ""});
    std::vector<std::string> counted;
    // This event also accompanies adverts but is not one of the numbered names under test.
    for (const auto& name : EventNames())
        if (name != "video_ads_watch") counted.push_back(name);
    EXPECT_EQ(counted, (std::vector<std::string>{"rewarded_20", "rewarded_20+", "rewarded_20+", "inter_1"}));
    // The 100 stored seconds place the advert in the range from 60 to 180.
    EXPECT_EQ(LastParams("inter_1"), nlohmann::json::parse(R"({"playtime_range":"[60..180]","internet":false})"));
}

TEST_F(PlaytimeTest, BeyondTheLastMilestoneNothingIsSent) {
    PlaytimeData earlier = PlaytimeData::New();
    // One second past the last milestone, so there is no goal left and the limit is -1.
    earlier.prevSessionsPlaytime = 108001;
    PlaytimeDataSaver::SetSavedData(earlier);
    PlaytimeDataSaver* tracker = Make();
    Frames(100, 1.0f);
    EXPECT_TRUE(Milestones().empty());
    EXPECT_EQ(tracker->GetRangeString(), ">108000]");
    EXPECT_EQ(tracker->GetNextInRange(), -1);
}

TEST_F(PlaytimeTest, TheRecordIsStoredScrambledAndADamagedOneStartsOver) {
    PlaytimeData data = PlaytimeData::New();
    data.intersCounter = 4;
    PlaytimeDataSaver::SetSavedData(data);
    const auto plain = XOREncryption::Decrypt(PlayerPrefs::GetString("playtimedata"), "qvzt");
    ASSERT_TRUE(plain);
    // Searching backwards from position 0 makes this a prefix test. The text ends where the date
    // begins; the date is checked by the round trip below.
    EXPECT_EQ(
        plain->rfind(
            R"({"rewardsCounter":0,"intersCounter":4,"prevSessionsPlaytime":0,"tutorialComplete":false,"installDate":")",
            0),
        0u);
    EXPECT_EQ(PlaytimeDataSaver::SavedData().installDate, data.installDate);
    LogCapture log;
    // This text was not written by SetSavedData, so reading must give a new record, with 0 in
    // place of the 4 saved above, and one warning.
    PlayerPrefs::SetString("playtimedata", "not scrambled");
    EXPECT_EQ(PlaytimeDataSaver::SavedData().intersCounter, 0);
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
}

}  // namespace
