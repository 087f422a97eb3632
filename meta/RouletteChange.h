#pragma once

#include <cstdint>
#include <string>

// An older roulette timer that nothing in the game calls: a standard
// roulette that waits a day between uses, with a count of spins used and
// free spins granted kept in the preference store.
class RouletteChange {
public:
    static constexpr const char* kBonusReelSpinKey = "BonusReelSpin";
    static constexpr const char* kRouletteUsedKey = "RouletteUsed";
    static constexpr const char* kStandardKey = "standart_roulette";

    int64_t _endStandart = 0;  // local ticks: end of the standard roulette's wait
    int countFree = 1;

    void Start();
    // The local time stored under `name`; now when absent or not a tick count.
    static int64_t GetTime(const std::string& name);
    // "Play" once `time` has come; else the wait left as "{h}h. {m}m.".
    std::string GetTimeOff(int64_t time);
    // "Buy" while the standard roulette waits; else by the spins used:
    // "Free" (none), "Buy" (1 to 5), "ADS" (6 or more).
    std::string GetName();
    void Play();
    // Starts a day's wait under `name` and flushes the store.
    static void SetTime(const std::string& name);
};
