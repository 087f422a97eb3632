/*
 * Counts the seconds of the current run and sends an event as each play-time milestone is reached.
 * Start loads the stored record and sets the first goal, Update advances the run clock, and losing
 * focus saves the record. The record in memory keeps the play time it had when loaded; the total
 * is that value plus the run clock, so the two must stay separate. Finished adverts arrive through
 * the AdsManager event and raise counters in the same record.
 */
#include "services/PlaytimeDataSaver.h"

#include "kit/XOREncryption.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/NetworkReachability.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/VornhillCustomSettings.h"

#include <cctype>

using namespace Engine;

const std::string& PlaytimeDataSaver::ScrambleKey() {
    // Loaded on first use and kept for the process. Reading and writing share it, because a record
    // written with another key would not read back.
    static const std::string key = VornhillCustomSettings::Load().AM_ENCRKEY;
    return key;
}

PlaytimeData PlaytimeDataSaver::SavedData() {
    const std::string stored = PlayerPrefs::GetString(AM_PLAYTIME_DATA);
    // Nothing stored is the normal state of a new install, so no warning is logged.
    if (stored.empty()) return PlaytimeData::New();
    PlaytimeData data = PlaytimeData::New();
    const auto text = XOREncryption::Decrypt(stored, ScrambleKey());
    if (!text || !data.FromJson(*text)) {
        // Only texts written here are read back; anything else starts over.
        Log::Warning("[Vornhill] Stored play-time record could not be read; starting a new one");
        return PlaytimeData::New();
    }
    return data;
}

void PlaytimeDataSaver::SetSavedData(const PlaytimeData& data) {
    const std::string json = data.ToJson();
    // Without a text to write, the record stored earlier stays.
    if (json.empty()) return;
    PlayerPrefs::SetString(AM_PLAYTIME_DATA, XOREncryption::Encrypt(json, ScrambleKey()));
}

double PlaytimeDataSaver::TotalPlaytimeSec() const {
    if (!m_playtimeData) return 0;
    return m_playtimeData->prevSessionsPlaytime + s_timeUnscaled;
}

int PlaytimeDataSaver::NextAbove(double total) {
    // Starts at 1 because entry 0 is only the lower end of the first range. The comparison is
    // strict: a total of 100 gives 180, and exactly 180 gives 300.
    for (size_t i = 1; i < m_secondsArray.size(); ++i)
        if (m_secondsArray[i] > total) return m_secondsArray[i];
    return -1;
}

int PlaytimeDataSaver::GetNextInRange() const { return NextAbove(TotalPlaytimeSec()); }

std::string PlaytimeDataSaver::GetRangeString() const {
    // The lower end belongs to the range: 100 gives "[60..180]", 180 gives "[180..300]", and from
    // 108000 on the text is ">108000]".
    const double total = TotalPlaytimeSec();
    for (size_t i = 0; i + 1 < m_secondsArray.size(); ++i)
        if (total < m_secondsArray[i + 1])
            return "[" + std::to_string(m_secondsArray[i]) + ".." + std::to_string(m_secondsArray[i + 1]) + "]";
    return ">" + std::to_string(m_secondsArray.back()) + "]";
}

void PlaytimeDataSaver::SetTutorialComplete(bool flag) {
    if (m_playtimeData) m_playtimeData->tutorialComplete = flag;
}

void PlaytimeDataSaver::TakeNext(int nextLimit) {
    m_nextSecondsLimit = nextLimit;
    const double prev = m_playtimeData ? m_playtimeData->prevSessionsPlaytime : 0;
    // Turns a milestone of the total into a reading of the run clock: 180 with 100 seconds from
    // earlier runs is reached at 80. For -1 the result has no meaning, and Update tests the limit
    // first.
    m_thisSessionGoalNext = static_cast<float>(nextLimit - prev);
}

void PlaytimeDataSaver::Start() {
    if (!m_playtimeData) m_playtimeData = SavedData();
    TakeNext(GetNextInRange());
    if (!m_subscribed) {
        AdsManager::e_onAdShown += {this, &PlaytimeDataSaver::OnAdWatched};
        m_subscribed = true;
    }
}

void PlaytimeDataSaver::OnDestroy() {
    // The event holds a pointer to this component, so it has to be removed before the object is
    // gone.
    if (m_subscribed) AdsManager::e_onAdShown -= {this, &PlaytimeDataSaver::OnAdWatched};
    m_subscribed = false;
}

void PlaytimeDataSaver::Update() {
    // The first frame after a focus loss may span the time away, so its length is not counted as
    // play.
    if (m_skipFrame) {
        m_skipFrame = false;
        return;
    }
    if (m_playtimeData) s_timeUnscaled += Time::UnscaledDeltaTime();
    if (m_nextSecondsLimit > 0 && s_timeUnscaled >= m_thisSessionGoalNext) {
        const int reached = m_nextSecondsLimit;
        // The last argument is true for milestones above 50 seconds, so 60 sets it while 5 and 15
        // do not.
        AnalyticsManager::CustomEvent("playtime", AnalyticsParams{{"time", std::int64_t{reached}}}, reached > 50);
        // The next one is the first above the one just reported, so none is skipped.
        TakeNext(NextAbove(reached));
    }
}

void PlaytimeDataSaver::OnApplicationFocus(bool focused) {
    if (focused) return;
    m_skipFrame = true;
    if (!m_playtimeData) return;
    // The run time goes into a copy. Added to the record in memory, 30 seconds of play would be
    // stored as 60 at a second focus loss.
    PlaytimeData copy = *m_playtimeData;
    copy.prevSessionsPlaytime += s_timeUnscaled;
    SetSavedData(copy);
}

void PlaytimeDataSaver::OnAdWatched(const AdInfo& info) {
    if (info.AdType == EAdType::BANNER || !m_playtimeData) return;
    const bool rewarded = info.AdType == EAdType::REWARDED;
    // A reference, so the increment changes the record and the event name below uses the new
    // number.
    int& counter = rewarded ? m_playtimeData->rewardsCounter : m_playtimeData->intersCounter;
    // Stops at the maximum, since signed overflow is undefined.
    if (counter < INT32_MAX) ++counter;
    std::string name = rewarded ? "rewarded" : "inter";
    // The 20th advert still gets its own name, "_20"; from the 21st on they share "_20+".
    name += counter <= 20 ? "_" + std::to_string(counter) : std::string("_20+");
    AnalyticsManager::CustomEvent(
        name, AnalyticsParams{{"playtime_range", GetRangeString()}, {"internet", NetworkReachability::Any()}}, false);
}
