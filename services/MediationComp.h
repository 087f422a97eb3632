#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/device/MediationService.h"
#include "services/AdInfo.h"
#include "services/VornhillCustomSettings.h"

#include <cstdint>
#include <memory>
#include <optional>

// Load bookkeeping of one advert kind: when the last request went out and
// whether it was answered, so requests are throttled.
struct AdLoadData {
    EAdType type = EAdType::REWARDED;
    std::optional<std::int64_t> lastRequestTime;  // UTC ticks
    bool receivedAdLoadResultEvent = false;

    void UpdateOnLoadRequest();
    // At least 5 s after the last request, and either answered or older than delay.
    bool NeedAskForNewAd(float delay);
};

// Wrapper of the ad-mediation service on the publisher object: initialises
// it (retrying failures), keeps one rewarded advert and one interstitial
// loaded by a throttled periodic check, shows them for AdsManager, and turns
// the service's notifications into the plain callbacks below.
class MediationComp : public Engine::Component {
public:
    bool m_debugLogsOn = false;
    bool m_debugTestSuiteOn = false;
    float m_delayBetweenInitAttempts = 10;
    float m_delayBetweenAdLoadAttempts = 60;
    float m_delayBetweenAdLoadStatusCheck = 5;

    Engine::Event<bool> e_onFinishAds;
    Engine::Event<const std::optional<std::string>&, const std::optional<AdErrorInfo>&, EAdType> e_onDisplayAdError;
    Engine::Event<> e_onInterDismissed;
    Engine::Event<EAdType> e_onAdLoaded;
    Engine::Event<const std::string&> e_onBannerAdLoaded;

    void Init(const VornhillCustomSettings& settings);
    bool IsReady(EAdType type) const;
    void ShowRewarded();
    void ShowInter();
    void ToggleBanner(bool show);
    void DestroyBanner();
    void CheckAdLoadStatusAndLoadIfNeeded();
    const AdLoadData& RewardedLoadData() const { return m_rewardedLoadData; }
    const AdLoadData& InterLoadData() const { return m_interLoadData; }

    void OnEnable() override;
    void OnDestroy() override;

private:
    void TryInit();
    void OnInitCompleted();
    void OnInitFailed(const Engine::MediationError& error);
    void LoadRewarded();
    void LoadInter();
    void FirstBannerLoad();
    void OnImpression(const Engine::AdImpressionData& data);
    Engine::MediationService::AdListener RewardedListener();
    Engine::MediationService::AdListener InterListener();
    void DebugLog(const std::string& line) const;
    Engine::Routine LoadCheckRoutine();
    Engine::Routine RetryInit();
    Engine::Routine RetryBanner();

    std::optional<VornhillCustomSettings> m_customSettings;
    bool m_isBannerLoadedOnce = false;
    bool m_sdkFailedToInitSent = false;
    bool m_allSetUp = false;
    bool m_subscribed = false;
    std::unique_ptr<Engine::MediationService::Ad> m_rewardedAd;
    std::unique_ptr<Engine::MediationService::Ad> m_bannerAd;
    std::unique_ptr<Engine::MediationService::Ad> m_interstitialAd;
    AdLoadData m_rewardedLoadData{EAdType::REWARDED, std::nullopt, false};
    AdLoadData m_interLoadData{EAdType::INTER, std::nullopt, false};
    Engine::RoutineHandle m_adloadCheckRoutine;
};
