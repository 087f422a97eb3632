#pragma once

class UIHandler;

// The daily prize check: on the first level scene of a new calendar day the
// next day of a seven-day cycle is offered in "HWDailyBonus". The position in
// the cycle, the week count and the date of the last prize taken live in the
// preference store; the fields below are read from it on every check.
// The level scene's business manager runs the check 1.5 s after the scene
// starts (BusinessManager::Hooks::showDaily, filled by BuildMetaPanels).
class DailyPrizesManager {
public:
    static constexpr const char* kYearKey = "saveYear";
    static constexpr const char* kDaysKey = "saveDays";
    static constexpr const char* kPrizeDayKey = "countPrizeDay";
    static constexpr const char* kWeekKey = "DailyWeekCount";
    static constexpr int kCycleDays = 7;

    static inline int nowYear = 0, nowDays = 0, saveYear = 0, saveDays = 0, countPrizeDay = 0, countDays = 0;

    // The check of a level scene that is not a boss level, in a session after
    // the first: Show() when both hold.
    static bool Trigger(UIHandler& host);
    // Runs the check; true when a new day's window was opened on the host.
    static bool Show(UIHandler& host);
    static bool GetPrize(UIHandler& host);
    // Reads now and the stored date and day; bad stored values read as
    // their defaults (logged).
    static void GetDatePrize();
    // Stores the date of a taken prize and the cycle position reached. A date
    // before the stored one is not stored, so a clock moved back and forward
    // again cannot make the same day new twice.
    static void SaveDatePrize(int year, int dayOfYear, int prizeDay, int weekCount);
    static void OpenUI(UIHandler& host, int weekCount);
};
