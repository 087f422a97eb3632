/*
 * Keeps one start time both in memory and in the preferences, and measures a fill as the distance
 * from it to now. Load picks up a start from an earlier run, and Reset replaces both copies.
 */
#include "castle/TimedFill.h"

#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"

#include <algorithm>

void TimedFill::Load() {
    // Cleared first, so each early return below leaves the fill unset, even on a second Load.
    _start = 0;
    if (!Engine::PlayerPrefs::HasKey(_prefKey)) return;
    const std::string text = Engine::PlayerPrefs::GetString(_prefKey);
    const std::optional<int64_t> ticks = Engine::DeviceClock::ParseTicks(text);
    if (!ticks || *ticks <= Engine::kMinTicks || *ticks > Engine::kMaxTicks) {
        Engine::Log::Warning("\"" + _prefKey + "\" holds no date (\"" + text + "\"); its fill starts over");
        return;
    }
    _start = *ticks;
}

void TimedFill::Reset() {
    _start = Engine::DeviceClock::NowTicks();
    Engine::PlayerPrefs::SetString(_prefKey, Engine::DeviceClock::TicksText(_start));
}

float TimedFill::ElapsedSeconds() const {
    // While unset this measures from tick 0 and gives a huge value, so check IsSet first.
    const int64_t span = Engine::AddTicks(Engine::DeviceClock::NowTicks(), -_start);
    return static_cast<float>(static_cast<double>(std::max<int64_t>(span, 0)) /
                              static_cast<double>(Engine::kTicksPerSecond));
}
