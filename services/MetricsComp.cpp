/*
 * Sends game events to an analytics service as a name with JSON parameters. The event methods all
 * end in Report, which passes an event on or, until Open is called, keeps it in a list. Activation
 * is separate from opening: Awake configures the service, and Open releases what was kept.
 */
#include "services/MetricsComp.h"

#include "platform/core/Log.h"
#include "platform/device/MetricsService.h"
#include "services/VornhillCustomSettings.h"

using namespace Engine;

const char* ToString(EAdType type) {
    switch (type) {
        case EAdType::REWARDED:
            return "REWARDED";
        case EAdType::INTER:
            return "INTER";
        // Leaves the switch for the final return, which also serves a value outside the enum.
        case EAdType::BANNER:
            break;
    }
    return "BANNER";
}

void MetricsComp::Awake() { Activate(); }

void MetricsComp::Activate() {
    // The service is shared by the process, so a later component keeps the configuration already
    // in force.
    if (MetricsService::IsActivated()) return;
    MetricsService::Configuration config;
    config.apiKey = VornhillCustomSettings::Load().metricsKey;
    config.crashReporting = true;
    config.sessionTimeout = 300;
    config.locationTracking = false;
    config.logs = false;
    config.handleFirstActivationAsUpdate = false;
    config.dataSendingEnabled = true;
    MetricsService::Activate(config);
}

void MetricsComp::Open() {
    if (m_open) return;
    // Has to be set before the loop, or Report would put the kept events back in the list instead
    // of sending them.
    m_open = true;
    std::vector<Waiting> waiting = std::move(m_waiting);
    m_waiting.clear();
    for (auto& w : waiting) Report(w.name, std::move(w.paramsJson), w.flush);
}

void MetricsComp::Report(std::string_view name, std::string paramsJson, bool flush) {
    if (!m_open) {
        // The name is a view that may not outlive the call, so it is copied. The flush wish is
        // kept too and takes effect on delivery.
        m_waiting.push_back({std::string(name), std::move(paramsJson), flush});
        return;
    }
    MetricsService::ReportEvent(name, paramsJson);
    if (flush) MetricsService::SendEventsBuffer();
}

void MetricsComp::SendCustomEvent(std::string_view name, const AnalyticsParams* parameters, bool flush) {
    const AnalyticsParams empty;
    // A null table is sent as an empty one.
    const AnalyticsParams& table = parameters ? *parameters : empty;
    Report(name, table.ToJson(), flush);
    // The line is also written when the event was only kept, so it does not prove delivery.
    if (m_debugLogsOnDevice) {
        std::string line = "Event: " + std::string(name) + " and params: ";
        for (const auto& [key, value] : table) line += "\n" + key + ": " + AnalyticsParams::ValueText(value);
        Log::Info(line);
    }
}

AnalyticsParams MetricsComp::GetAdAttributes(const AdInfo& info) {
    const char* type = info.AdType == EAdType::REWARDED ? "rewarded"
                       : info.AdType == EAdType::BANNER ? "banner"
                                                        : "interstitial";
    return {{"ad_type", std::string(type)},
            {"placement", info.Placement},
            {"connection", std::int64_t{info.HasInternet ? 1 : 0}},
            {"result", info.Availability}};
}

void MetricsComp::VideoAdStarted(const AdInfo& info) {
    Report("video_ads_started", GetAdAttributes(info).ToJson(), false);
}

void MetricsComp::VideoAdAvailable(const AdInfo& info) {
    Report("video_ads_available", GetAdAttributes(info).ToJson(), false);
}

void MetricsComp::VideoAdWatched(const AdInfo& info) {
    Report("video_ads_watch", GetAdAttributes(info).ToJson(), false);
}

void MetricsComp::VideoAdError(const std::optional<std::string>& networkName, const std::optional<AdErrorInfo>& error,
                               EAdType /*type*/, std::string_view placement) {
    // The network name counts only together with an error. With no error the event carries
    // "unknown", "NULL" and "NULL"; an error with code 5 and an empty message gives "NULL" as
    // message and "5" as code.
    const std::string network = networkName && error && !networkName->empty() ? *networkName : "unknown";
    const std::string message = error && !error->message.empty() ? error->message : "NULL";
    const std::string code = error ? std::to_string(error->code) : "NULL";
    const AnalyticsParams params{
        {"network", network}, {"error_message", message}, {"error_code", code}, {"placement", std::string(placement)}};
    Report("ad_display_error", params.ToJson(), false);
}

void MetricsComp::RateUs(int result) {
    Report("rate_us", AnalyticsParams{{"rate_result", std::int64_t{result}}}.ToJson(), false);
}

void MetricsComp::ABTestInitMetricaAttributes(std::string_view value) {
    MetricsService::ReportUserProfileAttribute("ab_test_group", value);
    MetricsService::SendEventsBuffer();
}
