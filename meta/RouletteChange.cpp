/*
 * Decides what the wheel's button offers from two saved values, an end time and a count of spins
 * used. SetTime and Play write them; GetName reads them on each call, the time first.
 */
#include "meta/RouletteChange.h"

#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/text/CompositeFormat.h"

#include <optional>

using Engine::DeviceClock;
using Engine::PlayerPrefs;

void RouletteChange::Start() { countFree = PlayerPrefs::GetInt(kBonusReelSpinKey, 5); }

// A missing or unreadable time is read as now, so it never makes the player wait.
int64_t RouletteChange::GetTime(const std::string& name) {
    const int64_t now = DeviceClock::NowTicks();
    if (!PlayerPrefs::HasKey(name)) return now;
    const std::string text = PlayerPrefs::GetString(name);
    const std::optional<int64_t> ticks = DeviceClock::ParseTicks(text);
    if (!ticks) {
        Engine::Log::Warning("\"" + name + "\" holds no date (\"" + text + "\"); read as now");
        return now;
    }
    return Engine::ClampTicks(*ticks);
}

std::string RouletteChange::GetTimeOff(int64_t time) {
    const int64_t now = DeviceClock::NowTicks();
    if (time <= now) return "Play";
    countFree = PlayerPrefs::GetInt(kBonusReelSpinKey, 5);
    // Whole minutes, rounded down: 90 minutes and 30 seconds give "1h. 30m.", and the last minute
    // shows "0h. 0m.".
    const int64_t minutes = Engine::AddSpans(time, -now) / Engine::kTicksPerMinute;
    return Engine::CompositeFormat::Format("{0}h. {1}m.", minutes / 60, minutes % 60);
}

std::string RouletteChange::GetName() {
    _endStandart = GetTime(kStandardKey);
    // A running wait gives "Buy" whatever the count. After it, 0 used spins give "Free", 1 to 5
    // "Buy" and 6 or more "ADS".
    if (GetTimeOff(_endStandart) != "Play") return "Buy";
    const int used = PlayerPrefs::GetInt(kRouletteUsedKey, 0);
    if (used <= 0) return "Free";
    return used <= 5 ? "Buy" : "ADS";
}

void RouletteChange::Play() { PlayerPrefs::SetInt(kRouletteUsedKey, PlayerPrefs::GetInt(kRouletteUsedKey, 0) + 1); }

// Stores the moment 24 hours from now and saves at once.
void RouletteChange::SetTime(const std::string& name) {
    PlayerPrefs::SetString(
        name, DeviceClock::TicksText(Engine::AddTicks(DeviceClock::NowTicks(), 86'400 * Engine::kTicksPerSecond)));
    PlayerPrefs::Save();
}
