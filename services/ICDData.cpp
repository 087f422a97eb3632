/*
 * Decides from a tutorial flag and three cooldowns whether the show conditions are met, and writes
 * the cooldown and network data out as text. The general cooldown runs on total play time or on
 * the time since install, while the session and between cooldowns use the tracker's unscaled time.
 * All the conditions have to hold together when a tracker is given.
 */
#include "services/ICDData.h"

#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "services/PlaytimeDataSaver.h"

using namespace Engine;

const char* ToString(ICDSource source) {
    switch (source) {
        case ICDSource::REMOTE:
            return "REMOTE";
        case ICDSource::NON_ORGANIC:
            return "NON_ORGANIC";
        // Shares the final return, so a value outside the enum also reads "LOCAL".
        case ICDSource::LOCAL:
            break;
    }
    return "LOCAL";
}

std::string ICDData::ToString() const {
    return "cooldownGeneral = " + std::to_string(cooldownGeneral) +
           ", cooldownSession = " + std::to_string(cooldownSession) +
           ", cooldownBetween = " + std::to_string(cooldownBetween) + "," +
           "tutorialRequiredFlag = " + (tutorialRequired ? "True" : "False") + ", icdSource = " + ::ToString(icdSource);
}

std::string ICDData::GetCampaignString(std::string_view prefix) const {
    if (cooldownGeneral < 0) {
        Log::Error("Parsing Error! " + ToString());
        return "Error";
    }
    // Prefix "ICD" with 60, 120 and 45 gives "ICD_60_120_45"; with the last two negative it gives
    // "ICD_60".
    std::string text = std::string(prefix) + "_" + std::to_string(cooldownGeneral);
    if (cooldownSession >= 0) text += "_" + std::to_string(cooldownSession);
    if (cooldownBetween >= 0) text += "_" + std::to_string(cooldownBetween);
    return text;
}

// When known comes back false the returned 0 means nothing, so callers must test the flag first.
double ICDData::GeneralClock(std::int32_t general, const PlaytimeDataSaver& tracker, bool& known) {
    known = true;
    if (IsGeneralCooldownPlaytime(general)) return tracker.TotalPlaytimeSec();
    const PlaytimeData* data = tracker.Data();
    if (!data || data->installDate <= 0) {
        known = false;
        return 0;
    }
    return static_cast<double>(DeviceClock::UtcNowTicks() - data->installDate) / static_cast<double>(kTicksPerSecond);
}

bool ICDData::IsSessionCooldownElapsed() const {
    return static_cast<double>(PlaytimeDataSaver::TimeUnscaled()) >= cooldownSession;
}

bool ICDData::IsCooldownBetweenElapsed(float lastInterShowTime) const {
    // A last show time of 0 counts as no show yet. The limit itself is still too early: with a
    // cooldown of 45 and a show at 100, 145 fails and 145.5 passes.
    return lastInterShowTime == 0 ||
           static_cast<double>(PlaytimeDataSaver::TimeUnscaled() - lastInterShowTime) > cooldownBetween;
}

bool ICDData::IsShowConditionsMet(float lastInterShowTime, const PlaytimeDataSaver* tracker) const {
    if (!tracker) {
        Log::Error("This is Wrong! PlaytimeDataSaver is NULL!");
        return IsCooldownBetweenElapsed(lastInterShowTime);
    }
    if (tutorialRequired) {
        const PlaytimeData* data = tracker->Data();
        // A missing record counts as a tutorial not completed.
        if (!data || !data->tutorialComplete) return false;
    }
    bool known = true;
    const double clock = GeneralClock(cooldownGeneral, *tracker, known);
    // An unknown install date does not block; the two remaining cooldowns then decide.
    if (known && clock < cooldownGeneral) return false;
    return IsSessionCooldownElapsed() && IsCooldownBetweenElapsed(lastInterShowTime);
}

std::string ROFData::ToString() const {
    if (monetizationNetworks.empty()) return "ROFData is empty";
    std::string text;
    for (const auto& n : monetizationNetworks) text += (text.empty() ? "" : ",") + n;
    return text;
}

std::string ROFData::GetCampaignString() const {
    // An empty list gives the word "null" without tags; otherwise underscores join the start tag,
    // the networks and the end tag.
    if (monetizationNetworks.empty()) return "null";
    std::string text(START_TAG);
    for (const auto& n : monetizationNetworks) text += "_" + n;
    return text + "_" + std::string(END_TAG);
}
