/*
 * Measures play time, sessions and days since the first run, and keeps them across launches. Begin
 * fixes the first-run date once and opens a session; Update adds real time to a total in memory,
 * and EndSession stores it with the closing time. The next StartSession reads both back and
 * decides from the gap whether a new session has begun. Minute and day reports compare with the
 * last value reported, so a repeated check stays silent.
 */
#include "services/AnalyticsTimerService.h"

#include "platform/core/DeviceClock.h"
#include "platform/core/Time.h"

using namespace Engine;

std::int64_t TimeCheatPrevention::GetDateTimeUTC() const { return DeviceClock::UtcNowTicks(); }

void AnalyticsTimerService::Init() { _interval = MinutesInDay; }

int AnalyticsTimerService::TotalTime() const { return static_cast<int>(_totalTime); }

int AnalyticsTimerService::SessionNum() { return _sessionsNum.Value(); }

int AnalyticsTimerService::DaysSinceFirstRun() {
    // Widened first, as an int product would overflow: 4 minutes are already 2,400,000,000 ticks.
    // The division below drops a part day.
    const std::int64_t dayTicks = static_cast<std::int64_t>(_interval) * kTicksPerMinute;
    return static_cast<int>((UtcNow() - _firstRunDate.Value()) / dayTicks);
}

int AnalyticsTimerService::TotalDaysSinceFirstRun() {
    // Zero means no first run is recorded; counting from it would give the days since the start of
    // the calendar.
    if (_firstRunDate.Value() == 0) return 0;
    return DaysSinceFirstRun();
}

void AnalyticsTimerService::Begin(TimeCheatPrevention clock) {
    _timeCheatPrevention = clock;
    if (_firstRunDate.Value() == 0) _firstRunDate.SetValue(UtcNow());
    _isInitialized = true;
    StartSession();
    ReportMinutes();
}

void AnalyticsTimerService::SetDayInterval(int minutes) {
    Log::Info("[AnalyticsTimerService] Day Interval was set to " + std::to_string(minutes));
    // The fallback keeps the interval positive, since DaysSinceFirstRun divides by it.
    _interval = minutes <= 0 ? MinutesInDay : minutes;
}

void AnalyticsTimerService::Shutdown() {
    if (_shutDown) return;
    _shutDown = true;
    Log::Info("[AnalyticsTimerService] Shutdown");
    // Stores the total and the closing time while the object still exists.
    EndSession();
    if (_destroying) return;  // the object is on its way out already
    if (Exist() && I() == this)
        Destroy(false);
    else
        Object::Destroy(&gameObject());
}

void AnalyticsTimerService::OnDestroyRoutine() {
    if (!Exist() || I() != this) return;
    // Set before Shutdown, which then closes the session but does not destroy the object a second
    // time.
    _destroying = true;
    Shutdown();
}

void AnalyticsTimerService::StartSession() {
    if (_isSessionActive) return;
    // Restarting the reference point keeps the time spent away out of the total.
    _prevTime = Time::RealtimeSinceStartup();
    _totalTime = _totalTimeStorage.Value();
    _lastSessionTime = _lastSessionTimeStorage.Value();
    const std::int64_t minutesAway = (UtcNow() - _lastSessionTime) / kTicksPerMinute;
    // A shorter break continues the old session. With a limit of 5, a gap of 4 whole minutes does
    // not count and 5 does.
    if (minutesAway > MinSessionPauseMin - 1) {
        _sessionsNum.SetValue(_sessionsNum.Value() + 1);
        ReportDays();
    }
    _isSessionActive = true;
}

void AnalyticsTimerService::EndSession() {
    if (!_isSessionActive) return;
    _totalTimeStorage.SetValue(_totalTime);
    _lastSessionTimeStorage.SetValue(UtcNow());
    _isSessionActive = false;
}

void AnalyticsTimerService::Update() {
    if (!_isInitialized || !_isSessionActive) return;
    const double now = Time::RealtimeSinceStartup();
    _totalTime += now - _prevTime;
    _prevTime = now;
    ReportMinutes();
}

void AnalyticsTimerService::OnApplicationPause(bool paused) {
    if (!_isInitialized) return;
    if (paused)
        EndSession();
    else
        StartSession();
}

void AnalyticsTimerService::ReportMinutes() {
    const int minutes = static_cast<int>(_totalTime / SecondsPerMinute);
    // Part minutes are cut off, so 119 seconds are minute 1. The upper limit itself is no longer
    // reported.
    if (minutes < MaxTrackingMinutes && minutes != _lastReportedMinutes.Value()) {
        _lastReportedMinutes.SetValue(minutes);
        OnMinutePassed.Invoke(minutes, _sessionsNum.Value());
    }
}

void AnalyticsTimerService::ReportDays() {
    if (_firstRunDate.Value() == 0) return;
    const int days = DaysSinceFirstRun();
    // Skipped days are not made up one by one: after day 2, a return on day 5 reports 5 alone.
    if (_lastReportedDay.Value() >= days) return;
    _lastReportedDay.SetValue(days);
    const int minutes = static_cast<int>(_totalTime / SecondsPerMinute);
    OnDayPassed.Invoke(days, minutes, _sessionsNum.Value());
    Log::Info("<color=yellow>ReportDays</color> OnDayPassed daysSpent = " + std::to_string(days) +
              " totalTimeStorage = " + std::to_string(minutes) +
              " sessionsNum = " + std::to_string(_sessionsNum.Value()));
}
