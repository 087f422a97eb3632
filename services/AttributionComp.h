#pragma once

#include "platform/core/Component.h"
#include "platform/device/AdImpressionData.h"
#include "services/AFAttributionSetup.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Wrapper of the install-attribution service: initialised once after the
// terms are accepted, it takes the campaign data of the install once per
// run (the install date goes to the play-time record) and passes every
// conversion text on to the first analytics service. Lives beside the
// analytics facade.
class AttributionComp : public Engine::Component {
public:
    static constexpr const char* CUSTOM_AD_REVENUE_PREFIX = "ad_revenue_custom_";

    bool m_debugMode = false;
    std::string m_store;  // out-of-store channel; may be empty

    void Init();
    bool HasSuccessfulConversionData() const { return m_hasSuccessfulConversionData; }

    void onConversionDataSuccess(const std::string& conversionData);
    void onConversionDataFail(const std::string& error);
    void onAppOpenAttribution(const std::string& attributionData);
    void onAppOpenAttributionFailure(const std::string& error);
    // Every impression with revenue goes to attribution as ad revenue
    // (networks outside a campaign's filter as a custom event only).
    void LogAdRevenue(const Engine::AdImpressionData& data);
    const AFAttributionSetup& AttributionSetup() const { return m_attributionSetup; }
    void OnDestroy() override;

    // The service's install time ("yyyy-MM-dd HH:mm:ss[.fff]", UTC) in ticks;
    // nothing when it does not parse.
    static std::optional<std::int64_t> ParseInstallTime(std::string_view text);

private:
    AFAttributionSetup m_attributionSetup;
    bool m_hasSuccessfulConversionData = false;
    bool m_revenueHooked = false;
};
