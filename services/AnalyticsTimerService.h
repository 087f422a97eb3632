#pragma once

#include "kit/AManager.h"
#include "platform/core/Event.h"
#include "services/StoredValue.h"

#include <cstdint>

// The clock the play-time counter reads the date from.
class TimeCheatPrevention {
public:
    // UTC now, in ticks.
    std::int64_t GetDateTimeUTC() const;
};

// The game's own play-time and session counter, kept in the preference
// store: total play seconds, sessions (a new one after at least 5 whole
// minutes away), the first-run date and the last minute and day reported.
// A singleton created on demand and kept across scene loads; tracking starts
// with Begin, which the analytics vocabulary calls when it starts.
class AnalyticsTimerService : public WickerTools::AManager<AnalyticsTimerService> {
public:
    static constexpr int SecondsPerMinute = 60;
    static constexpr int MinSessionPauseMin = 5;
    static constexpr int MinutesInDay = 1440;
    static constexpr int MaxTrackingMinutes = 60;

    static AnalyticsTimerService* Instance() { return I(); }

    Engine::Event<int, int> OnMinutePassed;
    Engine::Event<int, int, int> OnDayPassed;

    int TotalTime() const;
    int SessionNum();
    int TotalDaysSinceFirstRun();
    void Begin(TimeCheatPrevention clock);
    void SetDayInterval(int minutes);
    void Shutdown();

    void Update() override;
    void OnApplicationPause(bool paused) override;

protected:
    bool DontDOnLoad() const override { return true; }
    void Init() override;
    void OnDestroyRoutine() override;

private:
    std::int64_t UtcNow() const { return _timeCheatPrevention.GetDateTimeUTC(); }
    void StartSession();
    void EndSession();
    void ReportMinutes();
    void ReportDays();
    int DaysSinceFirstRun();

    TimeCheatPrevention _timeCheatPrevention;
    StoredValue<std::int64_t> _firstRunDate{"AnalyticsTimerService.firstRunDate", 0};
    StoredValue<double> _totalTimeStorage{"AnalyticsTimerService.totalTime", 0};
    StoredValue<int> _lastReportedMinutes{"AnalyticsTimerService.lastReportedMinutes", 0};
    StoredValue<int> _sessionsNum{"AnalyticsTimerService.numSessions", 0};
    StoredValue<int> _lastReportedDay{"AnalyticsTimerService.lastReportedDay", 0};
    StoredValue<std::int64_t> _lastSessionTimeStorage{"AnalyticsTimerService.lastSessionTimeStorage", 0};
    double _totalTime = 0;
    double _prevTime = 0;
    std::int64_t _lastSessionTime = 0;
    bool _isSessionActive = false;
    bool _isInitialized = false;
    bool _shutDown = false;
    bool _destroying = false;
    int _interval = MinutesInDay;
};
