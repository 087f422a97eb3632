/*
 * Passes analytics from static calls and advert events on to the MetricsComp on the same object.
 * Awake claims the single static instance and looks up that component, Start subscribes to the
 * advert events, and Init brings up attribution and then opens the metrics service. Static calls
 * go through the instance and end in a log line when it or the component is missing. OnDestroy
 * undoes the subscription and the claim.
 */
#include "services/AnalyticsManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "services/AdsManager.h"
#include "services/AttributionComp.h"
#include "services/MetricsComp.h"

using namespace Engine;

// Can return null, so callers that may run before Awake have to check the result.
AnalyticsManager* AnalyticsManager::Instance() {
    // A bare facade would have no services to send to: none is made here.
    if (!Exist()) Log::Error("AnalyticsManager wasn't created yet!");
    return m_instance.Get();
}

// A duplicate returns before it touches m_instance, so the first facade keeps its place. The
// component lookup may come back empty if MetricsComp is added later; CustomEvent repeats it.
void AnalyticsManager::Awake() {
    if (Exist() && m_instance.Get() != this) {
        Object::Destroy(&gameObject());
        Log::Error("Already have Analytics on scene!");
        return;
    }
    m_instance.Reset(this);
    Object::DontDestroyOnLoad(&gameObject());
    m_metricsComp.Reset(GetComponent<MetricsComp>());
}

void AnalyticsManager::Start() {
    // The instance check keeps a duplicate that is about to be destroyed from subscribing, which
    // would report every advert event twice.
    if (m_instance.Get() == this && m_subscribeToAdsOnStart) Subscribe(true);
}

// The static advert events hold a pointer to this object, so they must be released before it goes.
// A duplicate must not clear the reference to the live instance, hence the comparison.
void AnalyticsManager::OnDestroy() {
    Subscribe(false);
    if (m_instance.Get() == this) m_instance.Reset();
}

void AnalyticsManager::Destroy(bool immediate) {
    if (AnalyticsManager* live = m_instance.Get()) {
        if (immediate)
            Object::DestroyImmediate(&live->gameObject());
        else
            Object::Destroy(&live->gameObject());
    }
    // Cleared here as well, because a non-immediate destruction may run OnDestroy later; Exist is
    // false from this point on either way.
    m_instance.Reset();
}

void AnalyticsManager::CustomEvent(std::string_view name, const AnalyticsParams* parameters, bool flush) {
    AnalyticsManager* live = m_instance.Get();
    if (!live) {
        Log::Error("[Vornhill] Analytics Manager doesn't exist!");
        return;
    }
    // Catches a MetricsComp that was added after Awake had looked for it. Whether Init has run is
    // not checked here; the event is handed over regardless.
    if (!live->m_metricsComp) live->m_metricsComp.Reset(live->GetComponent<MetricsComp>());
    if (!live->m_metricsComp) {
        Log::Error("[Vornhill] MetricsComp doesn't exist here!");
        return;
    }
    live->m_metricsComp->SendCustomEvent(name, parameters, flush);
}

// Shared by the forwarding methods, which do nothing on null. Unlike CustomEvent it does not
// repeat the component lookup, so a late MetricsComp stays unseen here until a CustomEvent has
// found it.
MetricsComp* AnalyticsManager::ForwardTarget() {
    AnalyticsManager* live = m_instance.Get();
    if (!live) {
        Log::Error("[Vornhill] Analytics Manager doesn't exist!");
        return nullptr;
    }
    if (!live->m_metricsComp) {
        Log::Error("[Vornhill] Metrics was not initialized!");
        return nullptr;
    }
    return live->m_metricsComp.Get();
}

void AnalyticsManager::RateUs(int result) {
    if (MetricsComp* metrics = ForwardTarget()) metrics->RateUs(result);
}

void AnalyticsManager::ABTestInitMetricaAttributes(std::string_view value) {
    if (MetricsComp* metrics = ForwardTarget()) metrics->ABTestInitMetricaAttributes(value);
}

// Only a successful run blocks further ones. After a run with a service missing Init may be called
// again, and an attribution component that is present then gets its Init again too.
void AnalyticsManager::Init() {
    if (m_initialized) {
        Log::Error(
            "[Vornhill] Analytics is trying to initialize for the second time. Check if there is a logic error!");
        return;
    }
    if (m_metricsComp)
        Log::Info("[Vornhill] Metrics is INITIALIZED!");
    else
        Log::Error("[Vornhill] Metrics is NOT INITIALIZED!");
    AttributionComp* attribution = GetComponent<AttributionComp>();
    if (attribution) {
        attribution->Init();
        Log::Info("[Vornhill] Attribution is INITIALIZED!");
    } else {
        Log::Error("[Vornhill] Attribution is NOT INITIALIZED!");
    }
    // With a service missing the facade stays not ready; what it was asked to send waits.
    if (!m_metricsComp || !attribution) return;
    // Set before Open, so code that runs from within Open already sees the facade as initialised.
    m_initialized = true;
    m_metricsComp->Open();
}

// The m_subscribed flag makes repeated calls harmless, for instance OnDestroy on an object that
// never subscribed. The two lists must stay in step: a handler added above but not removed below
// would be called on a destroyed object.
void AnalyticsManager::Subscribe(bool on) {
    if (on == m_subscribed) return;
    m_subscribed = on;
    if (on) {
        AdsManager::e_onAdAvailable += {this, &AnalyticsManager::OnAdAvailable};
        AdsManager::e_onAdStarted += {this, &AnalyticsManager::OnAdStarted};
        AdsManager::e_onAdShown += {this, &AnalyticsManager::OnAdWatched};
        AdsManager::e_onAdDisplayError += {this, &AnalyticsManager::OnAdError};
        AdsManager::e_onBannerShown += {this, &AnalyticsManager::OnBannerLoaded};
        AdsManager::e_onNewAdLoaded += {this, &AnalyticsManager::OnAdLoaded};
    } else {
        AdsManager::e_onAdAvailable -= {this, &AnalyticsManager::OnAdAvailable};
        AdsManager::e_onAdStarted -= {this, &AnalyticsManager::OnAdStarted};
        AdsManager::e_onAdShown -= {this, &AnalyticsManager::OnAdWatched};
        AdsManager::e_onAdDisplayError -= {this, &AnalyticsManager::OnAdError};
        AdsManager::e_onBannerShown -= {this, &AnalyticsManager::OnBannerLoaded};
        AdsManager::e_onNewAdLoaded -= {this, &AnalyticsManager::OnAdLoaded};
    }
}

void AnalyticsManager::OnAdAvailable(const AdInfo& info) {
    if (MetricsComp* metrics = ForwardTarget()) metrics->VideoAdAvailable(info);
}

void AnalyticsManager::OnAdStarted(const AdInfo& info) {
    if (MetricsComp* metrics = ForwardTarget()) metrics->VideoAdStarted(info);
}

void AnalyticsManager::OnAdWatched(const AdInfo& info) {
    if (MetricsComp* metrics = ForwardTarget()) metrics->VideoAdWatched(info);
}

// The network and the error may both be absent and are passed on like that; the placeholders for
// them are filled in further down.
void AnalyticsManager::OnAdError(const std::optional<std::string>& network, const std::optional<AdErrorInfo>& error,
                                 EAdType type, const std::string& placement) {
    if (MetricsComp* metrics = ForwardTarget()) metrics->VideoAdError(network, error, type, placement);
}

void AnalyticsManager::OnBannerLoaded() { CustomEvent("banner_shown", nullptr, false); }

void AnalyticsManager::OnAdLoaded(EAdType type) {
    // The temporary table lives only until this call returns; the overload hands on a pointer to
    // it.
    CustomEvent("video_ads_loaded", AnalyticsParams{{"ad_type", std::string(ToString(type))}}, false);
}
