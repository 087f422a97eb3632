/*
 * Keeps all of the service's state in one function-local static, so the activation flag, the
 * configuration, the events and the call log are shared by the whole program. Activation has to
 * come before events: until then ReportEvent leaves a call record and a warning, and neither list
 * of events receives anything. The profile, attribution and flush calls work in either state,
 * because they do nothing beyond adding their line to the call log.
 */
#include "platform/device/MetricsService.h"

#include "platform/core/Log.h"
#include "platform/device/AnalyticsLog.h"

namespace Engine {

namespace {

struct State {
    bool activated = false;
    MetricsService::Configuration configuration;
    std::vector<MetricsService::Event> events;
    std::vector<std::string> calls;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

void MetricsService::Activate(const Configuration& configuration) {
    auto& s = S();
    s.calls.push_back("Activate");
    // A repeated activation is still recorded above, but the first configuration stays in force
    // until Reset.
    if (s.activated) return;
    s.activated = true;
    s.configuration = configuration;
}

bool MetricsService::IsActivated() { return S().activated; }

const MetricsService::Configuration& MetricsService::ActiveConfiguration() { return S().configuration; }

void MetricsService::ReportEvent(std::string_view name, std::string_view paramsJson) {
    auto& s = S();
    s.calls.push_back("ReportEvent " + std::string(name));
    if (!s.activated) {
        Log::Warning("Metrics service is not activated; event dropped: " + std::string(name));
        return;
    }
    s.events.push_back({std::string(name), std::string(paramsJson)});
    AnalyticsLog::Append("metrics", name, paramsJson);
}

void MetricsService::SendEventsBuffer() { S().calls.push_back("SendEventsBuffer"); }

void MetricsService::ReportUserProfileAttribute(std::string_view name, std::string_view value) {
    S().calls.push_back("ReportUserProfile " + std::string(name) + "=" + std::string(value));
}

void MetricsService::ReportExternalAttribution(std::string_view source, std::string_view data) {
    S().calls.push_back("ReportExternalAttribution " + std::string(source) + " " + std::string(data));
}

const std::vector<MetricsService::Event>& MetricsService::Events() { return S().events; }

const std::vector<std::string>& MetricsService::Calls() { return S().calls; }

// Activation is cleared too, so events are dropped again until the next Activate. References
// handed out earlier stay valid and now see empty lists.
void MetricsService::Reset() { S() = State{}; }

}  // namespace Engine
