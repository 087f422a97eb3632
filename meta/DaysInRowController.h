#pragma once

#include <string>

// Days played in a row: counted once per scene (when the quests panel is
// made) in two stored preferences, "DaysInRowCounter" and "DaysInRowDate"
// (decimal ticks of the local time of the last count). A later calendar day
// right after the last one adds one; a gap of two days or more starts again
// at 1; the same day, or a clock moved back, changes nothing.
class DaysInRowController {
public:
    std::string _counterName = "DaysInRow";

    // Counts today; the counter after the count.
    int Report();
    int CounterValue() const;

private:
    std::string CounterKey() const { return _counterName + "Counter"; }
    std::string DateKey() const { return _counterName + "Date"; }
};
