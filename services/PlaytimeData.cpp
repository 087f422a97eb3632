/*
 * Converts the per-install record to and from JSON text. A private mirror struct carries the
 * install date as text, while the record itself keeps UTC ticks, so both directions copy field by
 * field through the mirror. Reading fills the mirror first and assigns to the record only after
 * the JSON and the date have both parsed.
 */
#include "services/PlaytimeData.h"

#include "kit/DateTime.h"
#include "platform/core/DeviceClock.h"
#include "platform/serial/JsonRecord.h"
#include "platform/text/NumberFormat.h"

using namespace Engine;

namespace {

// The stored form: the install date as ISO 8601 text.
struct StoredPlaytimeData {
    std::int32_t rewardsCounter = 0;
    std::int32_t intersCounter = 0;
    double prevSessionsPlaytime = 0;
    bool tutorialComplete = false;
    std::string installDate;

    template <class V>
    void Visit(V& v) {
        // These names are the keys in saved records; after a rename, values already stored under
        // the old key would no longer be found.
        v("rewardsCounter", rewardsCounter);
        v("intersCounter", intersCounter);
        v("prevSessionsPlaytime", prevSessionsPlaytime);
        v("tutorialComplete", tutorialComplete);
        v("installDate", installDate);
    }
};

}  // namespace

PlaytimeData PlaytimeData::New() {
    PlaytimeData data;
    data.installDate = DeviceClock::UtcNowTicks();
    return data;
}

std::string PlaytimeData::ToJson() const {
    // Marking the ticks as UTC lets FromJson read the same instant back without applying a local
    // offset.
    StoredPlaytimeData stored{rewardsCounter, intersCounter, prevSessionsPlaytime, tutorialComplete,
                              DateTime{installDate, DateTimeKind::Utc}.ToIso8601()};
    return JsonRecord::ToJson(stored);
}

bool PlaytimeData::FromJson(const std::string& text) {
    StoredPlaytimeData stored;
    const JsonReadResult result = JsonRecord::FromJsonOverwrite(text, stored);
    if (!result.Ok()) return false;
    // Parsed before the first assignment, so that a bad date cannot leave the record half filled.
    // On a device two hours ahead of UTC, a local 14:00 becomes 12:00 below.
    const auto date = DateTime::ParseIso8601(stored.installDate);
    if (!date) return false;
    rewardsCounter = stored.rewardsCounter;
    intersCounter = stored.intersCounter;
    prevSessionsPlaytime = stored.prevSessionsPlaytime;
    tutorialComplete = stored.tutorialComplete;
    // A local date is turned into UTC.
    installDate =
        date->kind == DateTimeKind::Local ? date->ticks - DeviceClock::LocalOffsetTicks(date->ticks) : date->ticks;
    return true;
}

std::string PlaytimeData::ToString() const {
    return "rewards=" + std::to_string(rewardsCounter) + ", inters=" + std::to_string(intersCounter) +
           ", prevValue=" + NumberFormat::ToString(prevSessionsPlaytime) +
           ", tut=" + (tutorialComplete ? "True" : "False") +
           ", installDate = " + DateTime{installDate, DateTimeKind::Utc}.ToIso8601();
}
