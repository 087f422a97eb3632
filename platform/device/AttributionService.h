#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Stand-in for the install-attribution SDK in its test mode. Once started it
// delivers the conversion data on the main loop after "conversionDelay"
// seconds: the "conversionData" text of the "attribution" settings (default:
// an organic first launch installed now), or a failure with
// "conversionError". Every operation is recorded in Calls(); the developer
// key is kept for tests and never written to a log.
class AttributionService {
public:
    struct Listener {
        std::function<void(const std::string& conversionData)> onConversionDataSuccess;
        std::function<void(const std::string& error)> onConversionDataFail;
        std::function<void(const std::string& attributionData)> onAppOpenAttribution;
        std::function<void(const std::string& error)> onAppOpenAttributionFailure;
    };

    static void SetOutOfStore(std::string_view channel);
    static void SetIsDebug(bool on);
    static void InitSDK(std::string_view devKey, Listener listener);
    static void EnableTCFDataCollection(bool on);
    static void StartSDK();
    static void LogAdRevenue(std::string_view network, std::string_view mediation, std::string_view currency,
                             double revenue, const std::map<std::string, std::string>& additional);
    static void SendEvent(std::string_view name, const std::map<std::string, std::string>& values);
    // The callback text as a key-value table of texts; empty for a text that is
    // not a JSON object or is longer than kMaxCallbackBytes.
    static std::map<std::string, std::string> CallbackStringToDictionary(std::string_view text);
    static constexpr size_t kMaxCallbackBytes = 64 * 1024;

    static const std::string& DevKey();
    static const std::vector<std::string>& Calls();
    static void Reset();
};

}  // namespace Engine
