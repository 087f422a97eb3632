/*
 * Measures the run in whole day numbers, so the hours between two calls don't matter.
 */
#include "meta/DaysInRowController.h"

#include "kit/SaturatingInt.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"

#include <cstdint>
#include <optional>

using Engine::DeviceClock;
using Engine::PlayerPrefs;

int DaysInRowController::CounterValue() const { return PlayerPrefs::GetInt(CounterKey(), 0); }

int DaysInRowController::Report() {
    const std::string text = PlayerPrefs::GetString(DateKey(), "0");
    std::optional<int64_t> stored = DeviceClock::ParseTicks(text);
    if (!stored) {
        // An unreadable date counts as day 0, which lies far more than two days back, so the run
        // starts again at 1.
        Engine::Log::Warning("\"" + DateKey() + "\" holds no date (\"" + text + "\"); read as \"0\"");
        stored = 0;
    }
    const int64_t now = DeviceClock::NowTicks();
    // Integer division drops the time of day: 23:59 on day 100 and 00:01 the next day give 100 and
    // 101, and the run grows.
    const int64_t today = now / Engine::kTicksPerDay;
    const int64_t last = Engine::ClampTicks(*stored) / Engine::kTicksPerDay;
    if (today == last + 1) {
        PlayerPrefs::SetInt(CounterKey(), WickerTools::SaturatingAdd(CounterValue(), 1));
        PlayerPrefs::SetString(DateKey(), DeviceClock::TicksText(now));
    } else if (today >= last + 2) {
        PlayerPrefs::SetString(DateKey(), DeviceClock::TicksText(now));
        PlayerPrefs::SetInt(CounterKey(), 1);
    }
    return CounterValue();
}
