#pragma once

#include <cstdint>
#include <string>

// The publisher's per-install record: advert counters, the play time of
// earlier runs, the tutorial flag and the install date (UTC ticks; stored as
// ISO 8601 text).
struct PlaytimeData {
    std::int32_t rewardsCounter = 0;
    std::int32_t intersCounter = 0;
    double prevSessionsPlaytime = 0;
    bool tutorialComplete = false;
    std::int64_t installDate = 0;

    // A new record: zero counters and play time, installed now (UTC).
    static PlaytimeData New();
    std::string ToJson() const;
    // False (record untouched) for a text that is not such a record.
    bool FromJson(const std::string& text);
    std::string ToString() const;
};
