/*
 * Keeps analytics consent, the collection switch and logged events in one static state that lasts
 * until Reset. The dependency check alone answers later, through the device call queue; the other
 * calls take effect at once. Collection starts off, so it must be enabled before LogEvent keeps
 * anything. Consent is stored and reported but does not decide whether an event is kept.
 */
#include "platform/device/InsightsService.h"

#include "platform/core/Log.h"
#include "platform/device/AnalyticsLog.h"
#include "platform/device/DeviceCallQueue.h"
#include "platform/device/DeviceSettings.h"

#include <map>

namespace Engine {

namespace {

constexpr std::string_view kSection = "insights";

struct State {
    bool collection = false;
    // Holds just the types that have been set; a type without an entry reads as denied.
    std::map<InsightsService::ConsentType, InsightsService::ConsentStatus> consent;
    std::vector<InsightsService::Event> events;
    std::vector<std::string> calls;
};

State& S() {
    static State s;
    return s;
}

// The last type leaves the switch and shares the final return, so every path returns a name.
const char* Name(InsightsService::ConsentType type) {
    switch (type) {
        case InsightsService::ConsentType::AdStorage:
            return "AdStorage";
        case InsightsService::ConsentType::AnalyticsStorage:
            return "AnalyticsStorage";
        case InsightsService::ConsentType::AdUserData:
            return "AdUserData";
        case InsightsService::ConsentType::AdPersonalization:
            break;
    }
    return "AdPersonalization";
}

}  // namespace

void InsightsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> answer) {
    S().calls.push_back("CheckAndFixDependenciesAsync");
    DeviceCallQueue::Post(DeviceSettings::Delay(kSection, "dependencyDelay", 0), [answer = std::move(answer)] {
        // Read when the answer is due, not when the check is asked for. "available" and "missing"
        // have their own status; other text, such as "old", becomes UnavailableOther.
        const std::string text = DeviceSettings::Text(kSection, "dependencyStatus", "available");
        const DependencyStatus status = text == "available" ? DependencyStatus::Available
                                        : text == "missing" ? DependencyStatus::UnavailableMissing
                                                            : DependencyStatus::UnavailableOther;
        if (answer) answer(status);
    });
}

void InsightsService::SetAnalyticsCollectionEnabled(bool enabled) {
    S().calls.push_back(enabled ? "SetAnalyticsCollectionEnabled(true)" : "SetAnalyticsCollectionEnabled(false)");
    S().collection = enabled;
}

bool InsightsService::CollectionEnabled() { return S().collection; }

// Merges into what is stored: types not listed keep their status, and for a type listed twice the
// last one wins. Granting AdStorage alone records "SetConsent AdStorage=Granted".
void InsightsService::SetConsent(const std::vector<std::pair<ConsentType, ConsentStatus>>& consent) {
    std::string call = "SetConsent";
    for (const auto& [type, status] : consent) {
        S().consent[type] = status;
        call += std::string(" ") + Name(type) + (status == ConsentStatus::Granted ? "=Granted" : "=Denied");
    }
    S().calls.push_back(call);
}

InsightsService::ConsentStatus InsightsService::Consent(ConsentType type) {
    // Uses find because indexing the map would insert an entry for a type that was merely asked
    // about.
    auto it = S().consent.find(type);
    return it == S().consent.end() ? ConsentStatus::Denied : it->second;
}

void InsightsService::LogEvent(std::string_view name, const AnalyticsParams& params) {
    auto& s = S();
    // Recorded before the collection check, so a dropped event shows up in the calls but not in
    // the events or the analytics log.
    s.calls.push_back("LogEvent " + std::string(name));
    if (!s.collection) {
        Log::Warning("Insights collection is off; event dropped: " + std::string(name));
        return;
    }
    s.events.push_back({std::string(name), params});
    AnalyticsLog::Append("insights", name, params.ToJson());
}

const std::vector<InsightsService::Event>& InsightsService::Events() { return S().events; }

const std::vector<std::string>& InsightsService::Calls() { return S().calls; }

// Turns collection off again as well as emptying the lists. References handed out earlier still
// point at the same lists, now empty.
void InsightsService::Reset() { S() = State{}; }

const char* ToString(InsightsService::DependencyStatus status) {
    switch (status) {
        case InsightsService::DependencyStatus::Available:
            return "Available";
        case InsightsService::DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case InsightsService::DependencyStatus::UnavailableOther:
            break;
    }
    return "UnavailableOther";
}

}  // namespace Engine
