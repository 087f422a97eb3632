#pragma once

#include "platform/core/Component.h"
#include "services/AdInfo.h"
#include "services/PlaytimeData.h"

#include <array>
#include <optional>
#include <string>

// Measures real play time across runs, keeps the per-install PlaytimeData
// scrambled under "playtimedata", reports the play-time milestones as
// "playtime" and every finished advert with its running number. TimeUnscaled
// (seconds of this run) is the time base of interstitial pacing. Lives on
// the publisher object beside AdsManager; the record reaches storage when
// the application loses focus.
class PlaytimeDataSaver : public Engine::Component {
public:
    static constexpr const char* AM_PLAYTIME_DATA = "playtimedata";
    static constexpr std::array<int, 16> m_secondsArray{0,    5,    15,   60,    180,   300,   600,   900,
                                                        1800, 3600, 7200, 10800, 18000, 36000, 72000, 108000};

    static float TimeUnscaled() { return s_timeUnscaled; }
    // Back to a fresh process (tests).
    static void ResetClock() { s_timeUnscaled = 0; }

    double TotalPlaytimeSec() const;
    PlaytimeData* Data() { return m_playtimeData ? &*m_playtimeData : nullptr; }
    const PlaytimeData* Data() const { return m_playtimeData ? &*m_playtimeData : nullptr; }
    static PlaytimeData SavedData();
    static void SetSavedData(const PlaytimeData& data);
    int GetNextInRange() const;
    std::string GetRangeString() const;
    void SetTutorialComplete(bool flag);
    void OnAdWatched(const AdInfo& info);

    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    // The scrambler key, a setting of the publisher's settings file.
    static const std::string& ScrambleKey();
    // The first milestone above the given total; -1 when none.
    static int NextAbove(double total);
    void TakeNext(int nextLimit);

    std::optional<PlaytimeData> m_playtimeData;
    bool m_skipFrame = false;
    int m_nextSecondsLimit = -1;
    float m_thisSessionGoalNext = 0;
    bool m_subscribed = false;
    static inline float s_timeUnscaled = 0;
};
