#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/device/AnalyticsParams.h"
#include "services/AdInfo.h"

#include <optional>
#include <string>
#include <string_view>

class MetricsComp;

// The static analytics facade: the game's vocabulary and the publisher layer
// send custom events through it to the first analytics service, and it turns
// the advert facade's events into advert analytics. One instance, kept
// across scene loads, beside its MetricsComp; it opens the service when it is
// initialised after the terms are accepted.
class AnalyticsManager : public Engine::Component {
public:
    bool m_useAutoInit = true;
    bool m_subscribeToAdsOnStart = true;

    static bool Exist() { return m_instance.IsValid(); }
    // The instance; nullptr (and an error line) when none was made.
    static AnalyticsManager* Instance();
    static void CustomEvent(std::string_view name, const Engine::AnalyticsParams* parameters, bool flush);
    static void CustomEvent(std::string_view name, const Engine::AnalyticsParams& parameters, bool flush) {
        CustomEvent(name, &parameters, flush);
    }
    static void RateUs(int result);
    static void ABTestInitMetricaAttributes(std::string_view value);
    static void Destroy(bool immediate);

    // Initialises the attribution service and opens the first one; ready only
    // when both are on this object.
    void Init();
    bool Initialized() const { return m_initialized; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Missing facade or service: logged, nothing sent.
    static MetricsComp* ForwardTarget();
    void Subscribe(bool on);
    void OnAdAvailable(const AdInfo& info);
    void OnAdStarted(const AdInfo& info);
    void OnAdWatched(const AdInfo& info);
    void OnAdError(const std::optional<std::string>& network, const std::optional<AdErrorInfo>& error, EAdType type,
                   const std::string& placement);
    void OnBannerLoaded();
    void OnAdLoaded(EAdType type);

    Engine::Ref<MetricsComp> m_metricsComp;
    bool m_initialized = false;
    bool m_subscribed = false;
    static inline Engine::Ref<AnalyticsManager> m_instance;
};
