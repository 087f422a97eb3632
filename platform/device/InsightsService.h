#pragma once

#include "platform/device/AnalyticsParams.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// Stand-in for the second analytics SDK in its test mode. The dependency
// check answers on the main loop after "dependencyDelay" seconds with
// "dependencyStatus" ("available", or any other text for a failed check) from
// the "insights" settings. Events logged while collection is enabled are kept
// in Events() and appended to the analytics log as service "insights".
class InsightsService {
public:
    enum class DependencyStatus { Available, UnavailableMissing, UnavailableOther };
    enum class ConsentType { AdStorage, AnalyticsStorage, AdUserData, AdPersonalization };
    enum class ConsentStatus { Granted, Denied };
    struct Event {
        std::string name;
        AnalyticsParams params;
    };

    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> answer);
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool CollectionEnabled();
    static void SetConsent(const std::vector<std::pair<ConsentType, ConsentStatus>>& consent);
    // The last status set for a kind; Denied when never set.
    static ConsentStatus Consent(ConsentType type);
    static void LogEvent(std::string_view name, const AnalyticsParams& params);

    static const std::vector<Event>& Events();
    static const std::vector<std::string>& Calls();
    static void Reset();
};

const char* ToString(InsightsService::DependencyStatus status);

}  // namespace Engine
