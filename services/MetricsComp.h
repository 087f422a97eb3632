#pragma once

#include "platform/core/Component.h"
#include "platform/device/AnalyticsParams.h"
#include "services/AdInfo.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Wrapper of the first analytics service, which receives every custom event
// as a JSON parameter text. It stays closed until the analytics facade is
// initialised (after the terms are accepted): events sent before are kept
// and reported, in order, when it opens.
class MetricsComp : public Engine::Component {
public:
    bool m_debugLogsOnDevice = false;

    void Awake() override;

    void SendCustomEvent(std::string_view name, const Engine::AnalyticsParams* parameters, bool flush);
    void VideoAdStarted(const AdInfo& info);
    void VideoAdAvailable(const AdInfo& info);
    void VideoAdWatched(const AdInfo& info);
    void VideoAdError(const std::optional<std::string>& networkName, const std::optional<AdErrorInfo>& error,
                      EAdType type, std::string_view placement);
    void RateUs(int result);
    void ABTestInitMetricaAttributes(std::string_view value);

    // Activates the service with the application key of the settings; once per process.
    static void Activate();

    // Reports what was kept and everything from now on.
    void Open();
    bool IsOpen() const { return m_open; }

    static Engine::AnalyticsParams GetAdAttributes(const AdInfo& info);

private:
    struct Waiting {
        std::string name;
        std::string paramsJson;
        bool flush = false;
    };
    void Report(std::string_view name, std::string paramsJson, bool flush);

    bool m_open = false;
    std::vector<Waiting> m_waiting;
};
