#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class PlaytimeDataSaver;

// Where a pacing record came from; a higher value has priority.
enum class ICDSource : std::int32_t { LOCAL = 0, REMOTE = 1, NON_ORGANIC = 2 };

const char* ToString(ICDSource source);

// How often interstitials may appear: a general wait before the first one
// ever, a wait at the start of each session and a gap after every advert.
// The general wait counts from the install date, except for 2..3599 s, which
// count play time.
struct ICDData {
    std::int32_t cooldownGeneral = 0;
    std::int32_t cooldownSession = 30;
    std::int32_t cooldownBetween = 30;
    bool tutorialRequired = false;
    ICDSource icdSource = ICDSource::LOCAL;

    std::string ToString() const;
    // prefix_general[_session][_between]; "Error" for a negative general wait.
    std::string GetCampaignString(std::string_view prefix) const;

    static bool IsGeneralCooldownPlaytime(std::int32_t value) { return value >= 2 && value < 3600; }
    // Seconds on the general clock: play time or time since the install
    // (nothing when the install date is unknown).
    static double GeneralClock(std::int32_t cooldownGeneral, const PlaytimeDataSaver& tracker, bool& known);
    bool IsSessionCooldownElapsed() const;
    bool IsCooldownBetweenElapsed(float lastInterShowTime) const;
    bool IsShowConditionsMet(float lastInterShowTime, const PlaytimeDataSaver* tracker) const;

    template <class V>
    void Visit(V& v) {
        v("cooldownGeneral", cooldownGeneral);
        v("cooldownSession", cooldownSession);
        v("cooldownBetween", cooldownBetween);
        v("tutorialRequired", tutorialRequired);
        v("icdSource", icdSource);
    }
};

// The ad networks whose revenue is forwarded to attribution; empty = all.
struct ROFData {
    static constexpr std::string_view START_TAG = "ROFS";
    static constexpr std::string_view END_TAG = "ROFE";
    std::vector<std::string> monetizationNetworks;

    std::string ToString() const;
    // "null" when empty, else ROFS_a_b_ROFE.
    std::string GetCampaignString() const;

    template <class V>
    void Visit(V& v) {
        v("monetizationNetworks", monetizationNetworks);
    }
};
