#include "meta/DailyPrizesManager.h"

#include "battle/LevelBuilder.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/AnalyticsTimerService.h"
#include "shell/GameData.h"
#include "shell/Saver.h"
#include "shell/ui/UIHandler.h"

#include <any>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using Engine::PlayerPrefs;

constexpr int kMinYear = 1, kMaxYear = 9999;

// Days since 0001-01-01 of a year and a day of it; day 0 is the year's eve.
int64_t DayNumber(int year, int dayOfYear) {
    return Engine::FromDateParts(year, 1, 1) / Engine::kTicksPerDay + dayOfYear - 1;
}

int DaysInYear(int year) { return Engine::ToDateParts(Engine::FromDateParts(year, 12, 31)).dayOfYear; }

// A stored int within [lo, hi], else the default (logged).
int ReadInt(const char* key, int fallback, int lo, int hi) {
    if (!PlayerPrefs::HasKey(key)) return fallback;
    const int v = PlayerPrefs::GetInt(key, fallback);
    if (v >= lo && v <= hi) return v;
    Engine::Log::Warning(std::string("Daily prizes: stored \"") + key + "\" " + std::to_string(v) +
                         " is out of range; read as " + std::to_string(fallback));
    return fallback;
}

int SessionNum() {
    AnalyticsTimerService* timer = AnalyticsTimerService::Instance();
    return timer ? timer->SessionNum() : 0;
}

}  // namespace

bool DailyPrizesManager::Trigger(UIHandler& host) {
    if (LevelBuilder::IsBossLevel() || SessionNum() <= 1) return false;
    return Show(host);
}

bool DailyPrizesManager::Show(UIHandler& host) {
    const Saver* saver = Game::Data::saver;
    if (!saver || saver->level < 2 || SessionNum() < 2) return false;
    return GetPrize(host);
}

void DailyPrizesManager::GetDatePrize() {
    const Engine::DateParts now = Engine::ToDateParts(Engine::DeviceClock::NowTicks());
    nowYear = now.year;
    nowDays = now.dayOfYear;
    saveYear = ReadInt(kYearKey, nowYear, kMinYear, kMaxYear);
    saveDays = ReadInt(kDaysKey, nowDays - 1, 0, DaysInYear(saveYear));
    countPrizeDay = ReadInt(kPrizeDayKey, 0, 0, kCycleDays);
}

bool DailyPrizesManager::GetPrize(UIHandler& host) {
    GetDatePrize();
    // The exact count of days, so a stored date after today (the clock moved
    // back, even across a year) gives no new day.
    const int64_t days = DayNumber(nowYear, nowDays) - DayNumber(saveYear, saveDays);
    countDays = days > 0 ? (days > 1'000'000 ? 1'000'000 : static_cast<int>(days)) : (days < 0 ? -1 : 0);
    if (countDays <= 0) return false;
    int weeks = ReadInt(kWeekKey, 0, 0, 1'000'000'000);
    if (++countPrizeDay > kCycleDays) {
        countPrizeDay = 1;
        ++weeks;
    }
    // The date and the cycle are stored when the prize is taken (the
    // window's tap), so a window closed unseen offers the same day again.
    OpenUI(host, weeks);
    return true;
}

void DailyPrizesManager::SaveDatePrize(int year, int dayOfYear, int prizeDay, int weekCount) {
    const int storedYear = ReadInt(kYearKey, year, kMinYear, kMaxYear);
    const int storedDays = ReadInt(kDaysKey, dayOfYear - 1, 0, DaysInYear(storedYear));
    if (!PlayerPrefs::HasKey(kYearKey) || DayNumber(year, dayOfYear) >= DayNumber(storedYear, storedDays)) {
        PlayerPrefs::SetInt(kYearKey, year);
        PlayerPrefs::SetInt(kDaysKey, dayOfYear);
    }
    PlayerPrefs::SetInt(kPrizeDayKey, prizeDay);
    PlayerPrefs::SetInt(kWeekKey, weekCount);
}

void DailyPrizesManager::OpenUI(UIHandler& host, int weekCount) {
    host.CreateWindowNamed("HWDailyBonus",
                           std::make_shared<ObjectArray>(ObjectArray{std::any(countPrizeDay), std::any(weekCount),
                                                                     std::any(nowYear), std::any(nowDays)}));
}
