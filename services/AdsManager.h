#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "services/AdInfo.h"
#include "services/ICDData.h"
#include "services/VornhillCustomSettings.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class MediationComp;
class PlaytimeDataSaver;
class TermsAndPrivacyPolicyFlow;

namespace Engine {
class GameObject;
}

// The static advert facade. One instance lives on the persistent publisher
// object: when it starts it runs the consent-and-terms flow and, on
// acceptance, passes the consent on, initialises the mediation component and
// the analytics facade and counts as ready (what the loading screen waits
// for). It shows rewarded adverts and paced interstitials, substitutes one
// kind for the other when asked, and raises the advert events. A show's
// callback runs only while the requesting object exists.
class AdsManager : public Engine::Component {
public:
    enum class EResultCode { OK = 0, NOT_LOADED = 1, ADS_FREE = 2, ON_COOLDOWN = 3, ERROR = 4 };
    using Callback = std::function<void(bool)>;
    static constexpr const char* SETTINGS_FILE_NAME = "VornhillCustomSettings";
    // The fixed address of the connectivity check; a device setting may replace it.
    static constexpr const char* kConnectivityUrl = "http://connectivity.wicker-game.net/generate_204";

    bool m_initializeOnStart = true;
    bool m_debugLogsOn = false;
    bool m_canShowBanner = true;
    bool m_intersOn = true;
    bool m_hasInternet = true;
    // The authored local pacing record; replaced at initialisation by the prioritised one.
    ICDData m_icd;

    static inline Engine::Event<> e_onAdsManagerInitialized;
    static inline Engine::Event<EAdType> e_onNewAdLoaded;
    static inline Engine::Event<const std::optional<std::string>&, const std::optional<AdErrorInfo>&, EAdType,
                                const std::string&>
        e_onAdDisplayError;
    static inline Engine::Event<const AdInfo&> e_onAdShown;
    static inline Engine::Event<const AdInfo&> e_onAdAvailable;
    static inline Engine::Event<const AdInfo&> e_onAdStarted;
    static inline Engine::Event<> e_onBannerShown;

    static bool Exist() { return m_instance.IsValid(); }
    // An instance exists and its initialisation finished. Never fails.
    static bool Ready();
    static AdsManager* Instance();

    static EResultCode ShowRewarded(Engine::GameObject* object, Callback callback, const std::string& placement);
    static EResultCode ShowInter(const std::string& placement) { return ShowInter(nullptr, nullptr, placement); }
    static EResultCode ShowInter(Engine::GameObject* object, Callback callback, const std::string& placement);
    static EResultCode ShowInterForced(Engine::GameObject* object, Callback callback, const std::string& placement);
    static bool ShowRewardedWithSubstitution(Engine::GameObject* object, Callback callback,
                                             const std::string& placement);
    static bool ShowInterWithSubstitution(Engine::GameObject* object, Callback callback, const std::string& placement);
    static bool HasLoadedAd(EAdType type, bool checkConditions);
    static void ToggleBanner(bool show);
    static bool CanShowBanner();
    static void CancelAllAds(bool disableInters, bool disableBanners);
    static float CooldownLeft();
    static int GetCooldownBetweenInters();
    static int GetSessionCooldown();
    static void RestartInterstitialCooldown();
    static void UpdateICDData(const ICDData* record);
    static void SetTutorialComplete(bool flag);
    static void Destroy(bool immediate);
    // The consent service reports privacy options as required for this player.
    static bool IsGDPR();
    // Once ready, opens the consent service's privacy options form.
    static void ShowCMPFlow();
    // The install date (UTC ticks) of the play-time record.
    static void UpdateInstallDate(std::int64_t utcTicks);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Runs the consent-and-terms flow; initialises on acceptance.
    void StartInitialization();
    void SetCallback(Callback callback, Engine::GameObject* object);
    void RestartInterCooldown();
    void DebugLogCurrentInterConditions() const;
    const std::optional<AdInfo>& CurrentAdInfo() const { return m_currentAdInfo; }
    float LastVideoAdShown() const { return m_lastVideoAdShown; }
    static void LoadVornhillCustomSettings(VornhillCustomSettings& into) { into = VornhillCustomSettings::Load(); }

private:
    void OnTermsAccepted(bool consent);
    void Initialize();
    void StartShow(EAdType type, const std::string& placement);
    void OnFinishAds(bool watched);
    void OnInterDismissed();
    void OnDisplayError(const std::optional<std::string>& info, const std::optional<AdErrorInfo>& error, EAdType type);
    void OnAdLoaded(EAdType type);
    void OnBannerLoaded(const std::string& info);
    // Calls and clears the pending callback when its object still exists.
    void Answer(bool result);
    // Checks the network, then reports the missing rewarded advert as "not_available".
    Engine::Routine CheckInternetConnection(std::string placement);
    float CooldownLeftNow() const;

    bool m_ready = false;
    Engine::Ref<TermsAndPrivacyPolicyFlow> m_termsFlow;
    VornhillCustomSettings m_vornhillSettings;
    Engine::Ref<MediationComp> m_mediationComp;
    Engine::Ref<PlaytimeDataSaver> m_playtimeDataSaver;
    std::optional<AdInfo> m_currentAdInfo;
    float m_lastVideoAdShown = 0;
    Engine::Ref<Engine::GameObject> m_adsInstigatorObj;
    Callback m_callbackPending;
    static inline Engine::Ref<AdsManager> m_instance;
};

// The persistent publisher objects of the first scene, kept across scene
// loads: the analytics facade with its two services, then the consent flow,
// the play-time tracker, the mediation component and the advert facade, and
// the notification service with its game front. Returns the advert object.
Engine::GameObject* CreatePublisherObject();
// The kept analytics facade with its services (metrics, insights, attribution).
Engine::GameObject* CreateAnalyticsObject();

// The publisher layer's objects of a level scene: the analytics vocabulary
// (the first one is kept across scene loads; later copies remove themselves),
// and the analytics facade when no first scene made it.
void AddServicesSceneObjects();
