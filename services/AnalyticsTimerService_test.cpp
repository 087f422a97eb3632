/*
 * Drives the play-time counter through simulated frames, pauses and restarts, then checks what it
 * reports and what it leaves in the preference store. The helpers decide how a stretch of time
 * counts: play steps the device clock together with the frames, while an absence moves the clock
 * alone, between a pause and a resume. Tracking starts in Begin, so a test calls it before it
 * plays, and stored values must be planted before that call.
 */
#include "services/AnalyticsTimerService.h"

#include "services/ServicesFixture.h"

using namespace Engine;

namespace {

class TimerTest : public ServicesFixture {
protected:
    AnalyticsTimerService* Begin() {
        AnalyticsTimerService* timer = AnalyticsTimerService::Instance();
        timer->Begin(TimeCheatPrevention{});
        return timer;
    }
    // Play for this many seconds, moving the device clock with the frames.
    void Play(double seconds, float frame = 1.0f) {
        // The clock moves before the frame runs, so the frame's update already sees the new date.
        for (double t = 0; t < seconds; t += frame) {
            clock_.AdvanceSeconds(frame);
            rt.Step(frame);
        }
    }
    void Away(AnalyticsTimerService* timer, double seconds) {
        timer->OnApplicationPause(true);
        clock_.AdvanceSeconds(seconds);
        timer->OnApplicationPause(false);
    }
};

TEST_F(TimerTest, FirstLaunchCountsOneSessionAndStoresTheFirstRunDate) {
    AnalyticsTimerService* timer = Begin();
    EXPECT_EQ(timer->SessionNum(), 1);
    EXPECT_EQ(timer->TotalTime(), 0);
    EXPECT_EQ(PlayerPrefs::GetString("AnalyticsTimerService.firstRunDate"), std::to_string(clock_.UtcTicks()));
    // 25 frames of half a second make 12.5 s; TotalTime drops the fraction.
    Play(12.5, 0.5f);
    EXPECT_EQ(timer->TotalTime(), 12);
}

TEST_F(TimerTest, ANewSessionNeedsFiveWholeMinutesAway) {
    AnalyticsTimerService* timer = Begin();
    Play(3);
    // 299 seconds hold only 4 whole minutes, one short of MinSessionPauseMin.
    Away(timer, 4 * 60 + 59);
    EXPECT_EQ(timer->SessionNum(), 1);
    Away(timer, 5 * 60);
    EXPECT_EQ(timer->SessionNum(), 2);
    Away(timer, -3600);  // a clock moved back never starts one
    EXPECT_EQ(timer->SessionNum(), 2);
    EXPECT_EQ(timer->TotalTime(), 3);  // time away never counts
}

TEST_F(TimerTest, MinutesAreMarkedOnlyBelowAnHour) {
    AnalyticsTimerService* timer = Begin();
    std::vector<int> minutes;
    timer->OnMinutePassed += Delegate<int, int>([&](int m, int) { minutes.push_back(m); });
    Play(3 * 60, 10.0f);
    EXPECT_EQ(minutes, (std::vector<int>{1, 2, 3}));
    // The total passes 60 minutes here, yet the last mark stays at 59.
    Play(60 * 60, 30.0f);
    EXPECT_EQ(PlayerPrefs::GetString("AnalyticsTimerService.lastReportedMinutes"), "59");
    EXPECT_EQ(minutes.back(), 59);
}

TEST_F(TimerTest, DaysSinceTheFirstRunAreWholeDays) {
    AnalyticsTimerService* timer = Begin();
    clock_.AdvanceSeconds(24 * 3600 - 1);
    EXPECT_EQ(timer->TotalDaysSinceFirstRun(), 0);
    clock_.AdvanceSeconds(1);
    EXPECT_EQ(timer->TotalDaysSinceFirstRun(), 1);
    clock_.AdvanceSeconds(24 * 3600 - 1);
    EXPECT_EQ(timer->TotalDaysSinceFirstRun(), 1);
}

TEST_F(TimerTest, ARestartWithinFiveMinutesContinuesTheTotalInTheSameSession) {
    AnalyticsTimerService* timer = Begin();
    Play(90);
    timer->Shutdown();
    Frames(1);
    EXPECT_FALSE(AnalyticsTimerService::Exist());
    // Two minutes away is under the session limit, so the new instance keeps session 1.
    clock_.AdvanceSeconds(120);
    AnalyticsTimerService* next = Begin();
    EXPECT_NE(next, nullptr);
    EXPECT_EQ(next->SessionNum(), 1);
    EXPECT_EQ(next->TotalTime(), 90);
}

TEST_F(TimerTest, DamagedStoredValuesReadAsDefaults) {
    // Text that is no number reads as 0, and the first session makes it 1.
    PlayerPrefs::SetString("AnalyticsTimerService.numSessions", "many");
    PlayerPrefs::SetString("AnalyticsTimerService.totalTime", "12.5");
    AnalyticsTimerService* timer = Begin();
    EXPECT_EQ(timer->SessionNum(), 1);
    EXPECT_EQ(timer->TotalTime(), 12);
}

}  // namespace
