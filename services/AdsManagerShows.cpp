/*
 * Runs an advert show from request to end. A request checks the manager, the pacing where it
 * applies and whether an advert is loaded, then stores the caller's callback and lets StartShow
 * record the show and call the mediation component. Mediation events later come back to
 * OnFinishAds, OnInterDismissed or OnDisplayError, which answer the callback and clear the record.
 * That record, m_currentAdInfo, marks a show as under way: end events that arrive without it are
 * ignored. Pacing measures from m_lastVideoAdShown, which the end of a show sets.
 */
#include "platform/core/DeviceClock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceSettings.h"
#include "platform/device/NetworkReachability.h"
#include "platform/device/WebRequest.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/AdsManager.h"
#include "services/MediationComp.h"
#include "services/PlaytimeDataSaver.h"

#include <algorithm>
#include <cmath>

// The advert shows of AdsManager: requests, pacing, substitution, the ends
// of a show and the connectivity check.

using namespace Engine;

namespace {

constexpr float kConnectivityTimeout = 3;

}  // namespace

// Rewarded adverts have no pacing and ignore the switch for interstitials; all that counts is
// whether one is loaded.
AdsManager::EResultCode AdsManager::ShowRewarded(GameObject* object, Callback callback, const std::string& placement) {
    AdsManager* live = m_instance.Get();
    if (!live) {
        Log::Error("[Vornhill] Ads Manager doesn't exist!");
        return EResultCode::ERROR;
    }
    MediationComp* mediation = live->m_mediationComp.Get();
    if (mediation && mediation->IsReady(EAdType::REWARDED)) {
        live->SetCallback(std::move(callback), object);
        live->StartShow(EAdType::REWARDED, placement);
        return EResultCode::OK;
    }
    // The callback is not stored on this path and will not run, so the caller must act on the
    // result. The connectivity check goes on by itself and reports the missing advert later.
    live->StartCoroutine(live->CheckInternetConnection(placement));
    return EResultCode::NOT_LOADED;
}

AdsManager::EResultCode AdsManager::ShowInter(GameObject* object, Callback callback, const std::string& placement) {
    AdsManager* live = m_instance.Get();
    if (!live) {
        Log::Error("[Vornhill] Ads Manager doesn't exist!");
        return EResultCode::ERROR;
    }
    if (!live->m_intersOn) return EResultCode::ADS_FREE;
    // Pacing is tested before loading, so NOT_LOADED means that an interstitial was allowed but
    // absent. ShowInterWithSubstitution relies on this: a cooldown does not lead to a rewarded
    // advert in its place.
    if (!live->m_icd.IsShowConditionsMet(live->m_lastVideoAdShown, live->m_playtimeDataSaver.Get()))
        return EResultCode::ON_COOLDOWN;
    MediationComp* mediation = live->m_mediationComp.Get();
    if (!mediation || !mediation->IsReady(EAdType::INTER)) return EResultCode::NOT_LOADED;
    live->SetCallback(std::move(callback), object);
    live->StartShow(EAdType::INTER, placement);
    return EResultCode::OK;
}

// Skips both the off switch and the pacing. ShowRewardedWithSubstitution uses it when the player
// asked for a rewarded advert and none is loaded.
AdsManager::EResultCode AdsManager::ShowInterForced(GameObject* object, Callback callback,
                                                    const std::string& placement) {
    AdsManager* live = m_instance.Get();
    if (!live) return EResultCode::ERROR;
    MediationComp* mediation = live->m_mediationComp.Get();
    if (!mediation || !mediation->IsReady(EAdType::INTER)) return EResultCode::NOT_LOADED;
    live->SetCallback(std::move(callback), object);
    live->StartShow(EAdType::INTER, placement);
    return EResultCode::OK;
}

bool AdsManager::ShowRewardedWithSubstitution(GameObject* object, Callback callback, const std::string& placement) {
    // Answer runs a callback only while its object exists, so a request without an object is
    // refused.
    if (!object) return false;
    // The callback is copied here because the second attempt may still need it; that attempt can
    // then move it.
    switch (ShowRewarded(object, callback, placement)) {
        case EResultCode::OK:
            return true;
        case EResultCode::NOT_LOADED:
            // The suffix tells the substitute apart in the reports: "revive_hero" becomes
            // "revive_hero_i". The failed first attempt is still reported as not available, even
            // if the interstitial shows.
            return ShowInterForced(object, std::move(callback), placement + "_i") == EResultCode::OK;
        default:
            return false;
    }
}

bool AdsManager::ShowInterWithSubstitution(GameObject* object, Callback callback, const std::string& placement) {
    if (!object) return false;
    switch (ShowInter(object, callback, placement)) {
        case EResultCode::OK:
            return true;
        case EResultCode::NOT_LOADED:
            return ShowRewarded(object, std::move(callback), placement + "_r") == EResultCode::OK;
        // ADS_FREE and ON_COOLDOWN end here without a substitute.
        default:
            return false;
    }
}

bool AdsManager::HasLoadedAd(EAdType type, bool checkConditions) {
    AdsManager* live = m_instance.Get();
    MediationComp* mediation = live ? live->m_mediationComp.Get() : nullptr;
    if (!mediation || !mediation->IsReady(type)) return false;
    // The off switch and the pacing matter only for interstitials, and only when the caller asks
    // for them.
    if (type != EAdType::INTER || !checkConditions) return true;
    return live->m_intersOn &&
           live->m_icd.IsShowConditionsMet(live->m_lastVideoAdShown, live->m_playtimeDataSaver.Get());
}

void AdsManager::ToggleBanner(bool show) {
    AdsManager* live = m_instance.Get();
    if (!live) {
        Log::Error("[Vornhill] Ads Manager doesn't exist!");
        return;
    }
    // A request to show is turned into a hide when banners are disabled.
    if (MediationComp* mediation = live->m_mediationComp.Get()) mediation->ToggleBanner(show && live->m_canShowBanner);
}

bool AdsManager::CanShowBanner() {
    const AdsManager* live = m_instance.Get();
    return live && live->m_canShowBanner;
}

void AdsManager::CancelAllAds(bool disableInters, bool disableBanners) {
    AdsManager* live = m_instance.Get();
    if (!live) {
        Log::Error("[Vornhill] Ads Manager doesn't exist!");
        return;
    }
    // A false argument leaves its switch as it is; it does not turn adverts back on.
    if (disableInters) live->m_intersOn = false;
    if (disableBanners) {
        live->m_canShowBanner = false;
        if (MediationComp* mediation = live->m_mediationComp.Get()) mediation->ToggleBanner(false);
        // 1 = do not show the banner when it loads on the next launch.
        PlayerPrefs::SetInt("displayBannerOnLoad", 1);
    }
}

float AdsManager::CooldownLeft() {
    const AdsManager* live = m_instance.Get();
    // -1 means that there is no manager, while 0 means that no wait is left.
    return live ? live->CooldownLeftNow() : -1;
}

// Mirrors the pacing as a wait in seconds, testing the general, session and between-shows limits
// in that order. With general 100 at clock 40.7 and session 60 at t = 20, the waits are 60 and 40,
// so the result is 60. Once both have passed, a last show at 200 with a pause of 90 leaves 40 at t
// = 250.
float AdsManager::CooldownLeftNow() const {
    const float t = PlaytimeDataSaver::TimeUnscaled();
    const float session = static_cast<float>(m_icd.cooldownSession);
    const PlaytimeDataSaver* tracker = m_playtimeDataSaver.Get();
    bool known = false;
    const double clock = tracker ? ICDData::GeneralClock(m_icd.cooldownGeneral, *tracker, known) : 0;
    // The general limit counts only when GeneralClock reports its clock as known; without a
    // tracker it is skipped.
    if (known && clock < m_icd.cooldownGeneral)
        return std::max(session - t, static_cast<float>(m_icd.cooldownGeneral - std::floor(clock)));
    if (t < session) return session - t;
    return std::max(0.0f, m_lastVideoAdShown + static_cast<float>(m_icd.cooldownBetween) - t);
}

int AdsManager::GetCooldownBetweenInters() {
    const AdsManager* live = m_instance.Get();
    return live ? live->m_icd.cooldownBetween : 0;
}

int AdsManager::GetSessionCooldown() {
    const AdsManager* live = m_instance.Get();
    return live ? live->m_icd.cooldownSession : 0;
}

void AdsManager::RestartInterstitialCooldown() {
    if (AdsManager* live = m_instance.Get()) live->RestartInterCooldown();
}

void AdsManager::RestartInterCooldown() { m_lastVideoAdShown = PlaytimeDataSaver::TimeUnscaled(); }

void AdsManager::UpdateICDData(const ICDData* record) {
    AdsManager* live = m_instance.Get();
    if (!live || !record) return;
    // The record is copied, so the caller may pass the address of a local, as ProcessNewICDData
    // does.
    live->m_icd = *record;
    live->DebugLogCurrentInterConditions();
}

void AdsManager::DebugLogCurrentInterConditions() const {
    if (m_debugLogsOn) Log::Info(m_icd.ToString());
}

void AdsManager::SetTutorialComplete(bool flag) {
    AdsManager* live = m_instance.Get();
    PlaytimeDataSaver* tracker = live ? live->m_playtimeDataSaver.Get() : nullptr;
    if (!tracker) {
        Log::Error("[Vornhill] AdsManager doesn't exist!");
        return;
    }
    tracker->SetTutorialComplete(flag);
}

void AdsManager::Destroy(bool immediate) {
    AdsManager* live = m_instance.Get();
    if (!live) return;
    if (immediate)
        Object::DestroyImmediate(&live->gameObject());
    else
        Object::Destroy(&live->gameObject());
    // Cleared at once, because Object::Destroy may take effect later and Exist() should already be
    // false. Through live nothing may be touched here, as the immediate path has destroyed it.
    m_instance.Reset();
}

// There is one slot: a new request replaces a callback still waiting, which then never runs.
void AdsManager::SetCallback(Callback callback, GameObject* object) {
    m_adsInstigatorObj.Reset(object);
    m_callbackPending = std::move(callback);
}

void AdsManager::StartShow(EAdType type, const std::string& placement) {
    // The record must be in place before mediation is called, or an end event raised during that
    // call would be ignored.
    m_currentAdInfo = AdInfo{placement, type, true, "available"};
    // Listeners get a copy, so their reference stays valid if the member is reset while they run.
    const AdInfo info = *m_currentAdInfo;
    e_onAdAvailable.Invoke(info);
    e_onAdStarted.Invoke(info);
    MediationComp* mediation = m_mediationComp.Get();
    if (!mediation) return;
    if (type == EAdType::INTER)
        mediation->ShowInter();
    else
        mediation->ShowRewarded();
}

void AdsManager::Answer(bool result) {
    if (m_adsInstigatorObj) {
        m_adsInstigatorObj.Reset();
        // The slot is emptied before the call, so the callback runs at most once and one that it
        // stores itself is not wiped afterwards.
        Callback callback = std::move(m_callbackPending);
        m_callbackPending = nullptr;
        if (callback) callback(result);
    } else if (m_currentAdInfo) {
        // Shows requested without an object, as by the one-argument ShowInter, also end here;
        // their callback is dropped.
        Log::Warning("[Vornhill] Ads Instigator was destroyed or nulled");
        m_callbackPending = nullptr;
    }
}

void AdsManager::OnFinishAds(bool watched) {
    if (!m_currentAdInfo) return;  // a second finish of one show changes nothing
    // Comes before the record is reset, because Answer reads the record to decide whether to log a
    // lost requester.
    Answer(watched);
    AdInfo info = *m_currentAdInfo;
    info.Availability = watched ? "watched" : "canceled";
    m_currentAdInfo.reset();
    // A rewarded advert restarts the interstitial pause too, watched or canceled: one that ends at
    // 200 with a pause of 90 holds the next interstitial back until 290.
    m_lastVideoAdShown = PlaytimeDataSaver::TimeUnscaled();
    e_onAdShown.Invoke(info);
}

void AdsManager::OnInterDismissed() {
    // Ignores a dismissal that arrives during a rewarded show or after the show was already ended.
    if (!m_currentAdInfo || m_currentAdInfo->AdType != EAdType::INTER) return;
    Answer(true);
    m_lastVideoAdShown = PlaytimeDataSaver::TimeUnscaled();
    // The availability text is not changed on this path, so the shown event carries "available".
    const AdInfo info = *m_currentAdInfo;
    m_currentAdInfo.reset();
    e_onAdShown.Invoke(info);
}

void AdsManager::OnDisplayError(const std::optional<std::string>& info, const std::optional<AdErrorInfo>& error,
                                EAdType type) {
    if (!m_currentAdInfo) return;
    // Copied before the listeners run, since one of them could end the show and clear the record.
    const std::string placement = m_currentAdInfo->Placement;
    e_onAdDisplayError.Invoke(info, error, type, placement);
    // A rewarded show keeps its record and callback here; OnFinishAds is what answers it.
    if (type != EAdType::INTER) return;
    // A failed interstitial ends the show with false: no reward, no shown event, no pacing restart.
    Answer(false);
    m_currentAdInfo.reset();
}

void AdsManager::OnAdLoaded(EAdType type) { e_onNewAdLoaded.Invoke(type); }

void AdsManager::OnBannerLoaded(const std::string& /*info*/) {
    // A banner that loads after banners were disabled is not announced as shown.
    if (m_canShowBanner) e_onBannerShown.Invoke();
}

// The placement is taken by value because the routine is suspended while it waits, and a reference
// to the caller's string could dangle by then.
Routine AdsManager::CheckInternetConnection(std::string placement) {
    bool result = false;
    // Without a network no request is made and the result stays false.
    if (NetworkReachability::Any()) {
        const std::string url = DeviceSettings::Text("network", "checkUrl", kConnectivityUrl);
        std::unique_ptr<WebRequest> request = WebRequest::Head(url, kConnectivityTimeout);
        // The request is owned by the routine and lives across the wait; the condition borrows it
        // through a plain pointer, since a unique_ptr cannot be copied into it.
        WebRequest* pending = request.get();
        co_await WaitUntil{[pending] { return pending->Done(); }};
        result = request->GetResult() == WebRequest::Result::Success;
        if (!result) Log::Warning("[Vornhill] Some problem with connection.");
    }
    m_hasInternet = result;
    // The missing advert is reported with its own record; a show under way is left alone.
    e_onAdAvailable.Invoke(AdInfo{placement, EAdType::REWARDED, result, "not_available"});
}
