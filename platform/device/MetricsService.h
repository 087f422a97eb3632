#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Stand-in for the first analytics SDK in its test mode. Events reported
// after activation are kept in Events() and appended to the analytics log as
// service "metrics"; before activation the SDK drops them (with a warning).
// Every operation is recorded in Calls(); the application key is kept for
// tests to read and never written to a log.
class MetricsService {
public:
    struct Configuration {
        std::string apiKey;
        bool crashReporting = true;
        int sessionTimeout = 10;
        bool locationTracking = true;
        bool logs = false;
        bool handleFirstActivationAsUpdate = false;
        bool dataSendingEnabled = true;
    };
    struct Event {
        std::string name;
        std::string paramsJson;
    };

    static void Activate(const Configuration& configuration);
    static bool IsActivated();
    static const Configuration& ActiveConfiguration();
    static void ReportEvent(std::string_view name, std::string_view paramsJson);
    static void SendEventsBuffer();
    static void ReportUserProfileAttribute(std::string_view name, std::string_view value);
    static void ReportExternalAttribution(std::string_view source, std::string_view data);

    static const std::vector<Event>& Events();
    static const std::vector<std::string>& Calls();
    static void Reset();
};

}  // namespace Engine
