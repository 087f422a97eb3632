/*
 * Drives a mediation service through initialising, loading, showing and reloading adverts. Init
 * stores the settings, starts the periodic load check and calls TryInit; success creates the
 * advert objects and requests the first loads, while failure schedules another attempt. The
 * listeners turn service callbacks into this class's events and mark a load record as answered,
 * which the check reads to decide whether to ask again. Callbacks hold a Ref and test it, since
 * they can arrive after the component has gone. Banners take a separate path with their own retry
 * routine.
 */
#include "services/MediationComp.h"

#include "platform/core/DeviceClock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/AnalyticsParams.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/AnalyticsManager.h"
#include "services/UITestAdvertPanel.h"

using namespace Engine;

namespace {

// A load failure with this code does not set the answered mark, so it does not shorten the wait:
// the next request is due after the full delay instead of the 5 s minimum.
constexpr int kNoAnswerErrorCode = 627;
constexpr float kBannerRetrySeconds = 5;

AdErrorInfo ToError(const MediationError& e) { return {e.code, e.message}; }

}  // namespace

void AdLoadData::UpdateOnLoadRequest() { lastRequestTime = DeviceClock::UtcNowTicks(); }

// Not a pure query: a true result also clears the answered mark, so the caller should send the
// request straight away. With no request recorded yet the result is false, which leaves the very
// first load to OnInitCompleted.
bool AdLoadData::NeedAskForNewAd(float delay) {
    if (!lastRequestTime) return false;
    const double s =
        static_cast<double>(DeviceClock::UtcNowTicks() - *lastRequestTime) / static_cast<double>(kTicksPerSecond);
    // With a delay of 60, a request sent 7 s ago passes if it was answered; unanswered, it has to
    // be more than 60 s old. At exactly 5 s neither passes.
    if (s > 5 && (s > delay || receivedAdLoadResultEvent)) {
        receivedAdLoadResultEvent = false;
        return true;
    }
    return false;
}

void MediationComp::DebugLog(const std::string& line) const {
    if (m_debugLogsOn) Log::Info(line);
}

void MediationComp::Init(const VornhillCustomSettings& settings) {
    m_customSettings = settings;
    // Set ahead of TryInit, so the service has the value before it initialises.
    if (m_debugLogsOn && m_debugTestSuiteOn) MediationService::SetMetaData("is_test_suite", "enable");
    // A repeated Init must not subscribe twice, or one impression would be handled twice.
    if (!m_subscribed) {
        MediationService::e_onImpressionData += {this, &MediationComp::OnImpression};
        m_subscribed = true;
    }
    MediationService::SetAdaptersDebug(m_debugLogsOn);
    MediationService::SetPresenter([](MediationService::Format format, double seconds, std::function<void(bool)> done) {
        UITestAdvertPanel::Open(ToString(format), seconds, std::move(done));
    });
    // Both records start without a request time, so the check routine started below sends nothing
    // until LoadRewarded or LoadInter has recorded one.
    m_rewardedLoadData = AdLoadData{EAdType::REWARDED, std::nullopt, false};
    m_interLoadData = AdLoadData{EAdType::INTER, std::nullopt, false};
    // Stopping the earlier routine first leaves one check loop running if Init is called again.
    StopCoroutine(m_adloadCheckRoutine);
    m_adloadCheckRoutine = StartCoroutine(LoadCheckRoutine());
    TryInit();
    // From here on OnEnable may restart the check loop; before Init there are no settings for it
    // to work with.
    m_allSetUp = true;
    if (m_debugLogsOn) {
        Log::Info("[Vornhill] Trying to call validate integration");
        MediationService::ValidateIntegration();
    }
}

void MediationComp::TryInit() {
    DebugLog("[Vornhill] Try to init");
    Ref<MediationComp> self(this);
    MediationService::Initialize(
        m_customSettings ? m_customSettings->mediationKey : std::string(),
        [self] {
            if (auto* live = self.Get()) live->OnInitCompleted();
        },
        [self](const MediationError& error) {
            if (auto* live = self.Get()) live->OnInitFailed(error);
        });
}

void MediationComp::OnInitCompleted() {
    if (m_debugLogsOn) {
        Log::Info("[Vornhill] I got SdkInitializationCompletedEvent");
        if (m_debugTestSuiteOn) MediationService::LaunchTestSuite();
    }
    const VornhillCustomSettings& settings = *m_customSettings;
    // Both full-screen advert objects are created whatever the use flags say; the flags decide
    // only what is loaded. They must exist before the load calls below, which return early on a
    // null object.
    m_interstitialAd = std::make_unique<MediationService::Ad>(MediationService::Format::Interstitial,
                                                              settings.InterstitialID, InterListener());
    m_rewardedAd = std::make_unique<MediationService::Ad>(MediationService::Format::Rewarded, settings.RewardedID,
                                                          RewardedListener());
    if (settings.bUseInters) LoadInter();
    if (settings.bUseRewardeds) LoadRewarded();
    if (settings.bUseBanners) FirstBannerLoad();
    AnalyticsManager::CustomEvent("MediationInit", AnalyticsParams{{"init_success", nullptr}}, false);
}

void MediationComp::OnInitFailed(const MediationError& error) {
    Log::Error("[Vornhill] I got SdkInitializationFailedEvent " + std::to_string(error.code) + ": " + error.message);
    // The log line is written for each failure, but the analytics event goes out for the first one
    // only, so a long run of retries does not repeat it.
    if (!m_sdkFailedToInitSent) {
        m_sdkFailedToInitSent = true;
        AnalyticsManager::CustomEvent("MediationInit", AnalyticsParams{{"init_failed", error.message}}, false);
    }
    StartCoroutine(RetryInit());
}

// A failed attempt comes back here through OnInitFailed, so attempts go on, 10 s apart by default,
// until one succeeds.
Routine MediationComp::RetryInit() {
    co_await WaitForSecondsRealtime{m_delayBetweenInitAttempts};
    TryInit();
}

void MediationComp::OnImpression(const AdImpressionData& data) {
    // Impression data names the player's country: written only when debugging.
    DebugLog("[Vornhill] I got ImpressionDataReadyEvent allData: network " + data.networkName + ", country " +
             data.countryCode + ", format " + data.adFormat + ", unit " + data.adUnitName);
}

// Banners are reported as not ready whatever their state. For the other kinds a missing object, as
// before initialisation has completed, is logged as an error and counts as not ready.
bool MediationComp::IsReady(EAdType type) const {
    if (type == EAdType::BANNER) return false;
    const auto& ad = type == EAdType::REWARDED ? m_rewardedAd : m_interstitialAd;
    if (!ad) {
        Log::Error(type == EAdType::REWARDED ? "[Vornhill] Hold on! m_rewardedAd is NULL"
                                             : "[Vornhill] Hold on! m_interstitialAd is NULL");
        return false;
    }
    const bool ready = ad->IsReady();
    DebugLog(std::string("[Vornhill] IsAdReady for ") + ToString(type) + ": " + (ready ? "True" : "False"));
    return ready;
}

// When nothing is ready this returns silently and no e_onFinishAds follows, so a caller that waits
// for that event has to ask IsReady first.
void MediationComp::ShowRewarded() {
    if (m_rewardedAd && m_rewardedAd->IsReady()) m_rewardedAd->Show();
}

void MediationComp::ShowInter() {
    if (m_interstitialAd && m_interstitialAd->IsReady()) m_interstitialAd->Show();
}

void MediationComp::ToggleBanner(bool show) {
    // There is no banner object before the first banner load, after DestroyBanner, or between a
    // failed first load and its retry.
    if (!m_bannerAd) return;
    if (show)
        m_bannerAd->Show();
    else
        m_bannerAd->Hide();
}

void MediationComp::DestroyBanner() { m_bannerAd.reset(); }

void MediationComp::LoadRewarded() {
    DebugLog("[Vornhill] LoadRewarded was called");
    if (!m_rewardedAd) return;
    // Recorded only when there is an object to load, because this time starts the throttle in
    // NeedAskForNewAd.
    m_rewardedLoadData.UpdateOnLoadRequest();
    m_rewardedAd->Load();
}

void MediationComp::LoadInter() {
    DebugLog("[Vornhill] LoadInter was called");
    if (!m_interstitialAd) return;
    m_interLoadData.UpdateOnLoadRequest();
    m_interstitialAd->Load();
}

void MediationComp::CheckAdLoadStatusAndLoadIfNeeded() {
    if (!m_customSettings) return;
    // NeedAskForNewAd stands last in the condition because it clears the answered mark: a disabled
    // kind or an advert that is still ready leaves the mark untouched.
    if (m_customSettings->bUseRewardeds && m_rewardedAd && !m_rewardedAd->IsReady() &&
        m_rewardedLoadData.NeedAskForNewAd(m_delayBetweenAdLoadAttempts))
        LoadRewarded();
    if (m_customSettings->bUseInters && m_interstitialAd && !m_interstitialAd->IsReady() &&
        m_interLoadData.NeedAskForNewAd(m_delayBetweenAdLoadAttempts))
        LoadInter();
}

Routine MediationComp::LoadCheckRoutine() {
    // The loop waits before its first check and ends once the object is found inactive; OnEnable
    // then starts a new one.
    while (gameObject().activeInHierarchy()) {
        co_await WaitForSecondsRealtime{m_delayBetweenAdLoadStatusCheck};
        CheckAdLoadStatusAndLoadIfNeeded();
    }
}

void MediationComp::OnEnable() {
    if (!m_allSetUp) return;
    // The old loop may still be inside its wait after a quick disable and enable, so it is stopped
    // before another starts.
    StopCoroutine(m_adloadCheckRoutine);
    m_adloadCheckRoutine = StartCoroutine(LoadCheckRoutine());
}

MediationService::AdListener MediationComp::RewardedListener() {
    Ref<MediationComp> self(this);
    MediationService::AdListener l;
    l.onLoaded = [self](const MediationAdInfo& info) {
        auto* c = self.Get();
        if (!c) return;
        c->DebugLog("[Vornhill] Rewarded_OnAdLoaded received: " + info.ToString());
        c->e_onAdLoaded.Invoke(EAdType::REWARDED);
    };
    l.onLoadFailed = [self](const MediationError& error) {
        auto* c = self.Get();
        if (!c) return;
        c->DebugLog("[Vornhill] Rewarded_OnAdLoadFailed received: " + std::to_string(error.code) + " " + error.message);
        if (error.code != kNoAnswerErrorCode) c->m_rewardedLoadData.receivedAdLoadResultEvent = true;
    };
    l.onDisplayed = [self](const MediationAdInfo& info) {
        if (auto* c = self.Get()) c->DebugLog("[Vornhill] Rewarded_OnAdDisplayed received: " + info.ToString());
    };
    l.onRewarded = [self](const MediationAdInfo& info) {
        auto* c = self.Get();
        if (!c) return;
        c->DebugLog("[Vornhill] Rewarded_OnAdRewarded received: " + info.ToString());
        c->e_onFinishAds.Invoke(true);
    };
    l.onDisplayFailed = [self](const MediationAdInfo& info, const MediationError& error) {
        auto* c = self.Get();
        if (!c) return;
        c->DebugLog("[Vornhill] Rewarded_OnAdDisplayFailed received: " + error.ToString());
        // Subscribers get the error details before the finish result, so they can still tie the
        // error to the advert being shown.
        c->e_onDisplayAdError.Invoke(info.ToString(), ToError(error), EAdType::REWARDED);
        c->e_onFinishAds.Invoke(false);
        c->m_rewardedLoadData.receivedAdLoadResultEvent = true;
        c->CheckAdLoadStatusAndLoadIfNeeded();
    };
    l.onClosed = [self](const MediationAdInfo& info) {
        auto* c = self.Get();
        if (!c) return;
        c->DebugLog("[Vornhill] Rewarded_OnAdClosed received: " + info.ToString());
        // Raised on each close, also after onRewarded has raised true, so one rewarded view can
        // bring both values and a subscriber has to allow for that.
        c->e_onFinishAds.Invoke(false);
        // A shown advert is used up, so the mark lets the check reload without the full delay. If
        // the last request went out 40 s ago and nothing is ready, LoadRewarded runs at once; if
        // it was 3 s ago, the periodic loop picks it up later.
        c->m_rewardedLoadData.receivedAdLoadResultEvent = true;
        c->CheckAdLoadStatusAndLoadIfNeeded();
    };
    return l;
}

// Follows the rewarded listener, but has no reward step: closing and a failed display both end in
// e_onInterDismissed, so code waiting for the interstitial is released either way.
MediationService::AdListener MediationComp::InterListener() {
    Ref<MediationComp> self(this);
    MediationService::AdListener l;
    l.onLoaded = [self](const MediationAdInfo& info) {
        auto* c = self.Get();
        if (!c) return;
        c->DebugLog("[Vornhill] Interstitial_OnAdReadyEvent received: " + info.ToString());
        c->e_onAdLoaded.Invoke(EAdType::INTER);
    };
    l.onLoadFailed = [self](const MediationError& error) {
        auto* c = self.Get();
        if (!c) return;
        c->DebugLog("[Vornhill] Interstitial_OnAdLoadFailed received: " + std::to_string(error.code) + " " +
                    error.message);
        if (error.code != kNoAnswerErrorCode) c->m_interLoadData.receivedAdLoadResultEvent = true;
    };
    l.onDisplayed = [self](const MediationAdInfo& info) {
        if (auto* c = self.Get()) c->DebugLog("[Vornhill] Interstitial_OnAdDisplayed received: " + info.ToString());
    };
    l.onDisplayFailed = [self](const MediationAdInfo& info, const MediationError& error) {
        auto* c = self.Get();
        if (!c) return;
        c->DebugLog("[Vornhill] Interstitial_OnAdDisplayFailedEvent received: " + error.ToString());
        c->e_onDisplayAdError.Invoke(info.ToString(), ToError(error), EAdType::INTER);
        c->e_onInterDismissed.Invoke();
        c->m_interLoadData.receivedAdLoadResultEvent = true;
        c->CheckAdLoadStatusAndLoadIfNeeded();
    };
    l.onClosed = [self](const MediationAdInfo& info) {
        auto* c = self.Get();
        if (!c) return;
        c->DebugLog("[Vornhill] Interstitial_OnAdClosedEvent received: " + info.ToString());
        c->e_onInterDismissed.Invoke();
        c->m_interLoadData.receivedAdLoadResultEvent = true;
        c->CheckAdLoadStatusAndLoadIfNeeded();
    };
    return l;
}

// Runs after initialisation and again from RetryBanner, building a new advert object and listener
// each time. It needs the settings stored by Init.
void MediationComp::FirstBannerLoad() {
    const bool storedNoDisplay = PlayerPrefs::GetInt("displayBannerOnLoad", 0) == 1;
    const VornhillCustomSettings& settings = *m_customSettings;
    Ref<MediationComp> self(this);
    MediationService::AdListener l;
    l.onLoaded = [self](const MediationAdInfo& info) {
        auto* c = self.Get();
        if (!c) return;
        c->DebugLog("[Vornhill] I got BannerOnAdLoadedEvent With AdInfo " + info.ToString());
        c->m_isBannerLoadedOnce = true;
        c->e_onBannerAdLoaded.Invoke(info.ToString());
    };
    l.onLoadFailed = [self](const MediationError& error) {
        auto* c = self.Get();
        if (!c) return;
        c->DebugLog("[Vornhill] I got BannerOnAdLoadFailedEvent With AdInfo " + error.ToString());
        // Once a banner has loaded, later failures leave the object in place. A failure before
        // that drops it and starts over after 5 s.
        if (c->m_isBannerLoadedOnce) return;
        c->m_bannerAd.reset();
        c->StartCoroutine(c->RetryBanner());
        Log::Info("[Vornhill] I try to load banner again");
    };
    m_bannerAd = std::make_unique<MediationService::Ad>(MediationService::Format::Banner, settings.BannerID, l);
    // Set before Load, so the choice is in place when the banner arrives.
    m_bannerAd->SetDisplayOnLoad(settings.displayBannersOnLoad && !storedNoDisplay);
    m_bannerAd->Load();
}

Routine MediationComp::RetryBanner() {
    co_await WaitForSeconds{kBannerRetrySeconds};
    FirstBannerLoad();
}

void MediationComp::OnDestroy() {
    // The event subscription holds a plain pointer to this object and has to be removed here; the
    // advert listeners check their Ref instead.
    if (m_subscribed) MediationService::e_onImpressionData -= {this, &MediationComp::OnImpression};
    m_subscribed = false;
}
