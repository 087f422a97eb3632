#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <string>

// Turns a button into "watch an advert for a reward": Play asks the advert
// facade for a rewarded advert under `nameRewardVideo` (a forced
// interstitial stands in when none is loaded); a finished advert counts in
// "AdsPlayed", raises PlayedEvent (the owner grants) and shows the blocker.
// In one-day mode a start locks the button for five hours.
class PlayReward : public Engine::Component {
public:
    static constexpr const char* kAdsPlayedKey = "AdsPlayed";
    static constexpr const char* kRewardEnergyKey = "rewardEnergy";
    static constexpr int kOneDayLockHours = 5;

    static inline std::string lastVideoName;
    Engine::Ref<Engine::GameObject> Blocker;
    Engine::Event<> PlayedEvent;
    Engine::Event<> LoadingEvent;
    bool Once = false;
    bool OneDay = false;
    std::string nameRewardVideo;
    bool Played = false;
    float saveHourse = 0;
    bool isPlayNewAd = true;
    bool Ads_ClaimPassiveX2Start = false;
    bool Ads_LevelMoneyX2Start = false;

    void OnEnable() override { isPlayNewAd = true; }
    void Update() override;

    void Play();
    void Refresh() { Played = false; }
    void OnPlayed() { OnFinish(true); }
    // The local time of the last one-day start, as the stored tick text.
    std::string BoostTime3() const;
    void SetBoostTime3(const std::string& value);

private:
    void OnFinish(bool success);
};
