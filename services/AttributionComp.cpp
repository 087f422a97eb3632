/*
 * Starts the attribution SDK and turns its callbacks into game state: the install date goes to
 * AdsManager, the campaign to the attribution setup and the raw text to MetricsService. Ad revenue
 * takes a separate path, in which mediation impressions reach LogAdRevenue through an event hooked
 * in Init and released in OnDestroy. The campaign setup links the two, since it decides in which
 * form an impression's revenue is forwarded.
 */
#include "services/AttributionComp.h"

#include "kit/DateTime.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/device/AnalyticsParams.h"
#include "platform/device/AttributionService.h"
#include "platform/device/MediationService.h"
#include "platform/device/MetricsService.h"
#include "services/AdsManager.h"
#include "services/VornhillCustomSettings.h"

#include <algorithm>
#include <cctype>

using namespace Engine;

// The format with milliseconds is tried first. "2025-01-02 03:04:05" fails it and is taken by the
// second.
std::optional<std::int64_t> AttributionComp::ParseInstallTime(std::string_view text) {
    for (const char* format : {"yyyy-MM-dd HH:mm:ss.fff", "yyyy-MM-dd HH:mm:ss"})
        if (auto date = DateTime::ParseExact(text, format)) return date->ticks;
    return std::nullopt;
}

void AttributionComp::Init() {
    const VornhillCustomSettings settings = VornhillCustomSettings::Load();
    m_attributionSetup = AFAttributionSetup{};
    m_attributionSetup.OnCreated();
    // Without this guard a repeated Init would subscribe twice and report each impression's
    // revenue twice.
    if (!m_revenueHooked) {
        MediationService::e_onImpressionData += {this, &AttributionComp::LogAdRevenue};
        m_revenueHooked = true;
    }
    // The store and debug mode are set before InitSDK, and StartSDK comes last, once the listener
    // is in place.
    if (!m_store.empty()) AttributionService::SetOutOfStore(m_store);
    AttributionService::SetIsDebug(m_debugMode);
    const std::string& key =
        settings.overrideAttributionSdkKey.empty() ? settings.ATTRIBUTION_SDK_KEY : settings.overrideAttributionSdkKey;
    // The SDK keeps the callbacks and may call them after this component is gone, so they hold a
    // Ref and drop the call when it no longer resolves.
    Ref<AttributionComp> self(this);
    AttributionService::Listener listener;
    listener.onConversionDataSuccess = [self](const std::string& data) {
        if (auto* live = self.Get()) live->onConversionDataSuccess(data);
    };
    listener.onConversionDataFail = [self](const std::string& error) {
        if (auto* live = self.Get()) live->onConversionDataFail(error);
    };
    listener.onAppOpenAttribution = [self](const std::string& data) {
        if (auto* live = self.Get()) live->onAppOpenAttribution(data);
    };
    listener.onAppOpenAttributionFailure = [self](const std::string& error) {
        if (auto* live = self.Get()) live->onAppOpenAttributionFailure(error);
    };
    AttributionService::InitSDK(key, std::move(listener));
    AttributionService::EnableTCFDataCollection(true);
    AttributionService::StartSDK();
}

void AttributionComp::onConversionDataSuccess(const std::string& conversionData) {
    // The conversion text names the player's campaign: logged only when debugging.
    Log::Info(m_debugMode ? "[Vornhill] onConversionDataSuccess " + conversionData
                          : std::string("[Vornhill] onConversionDataSuccess"));
    // Only a text with is_first_launch closes this block. One without it still updates the install
    // date and leaves the campaign open for a later callback.
    if (!m_hasSuccessfulConversionData) {
        const auto table = AttributionService::CallbackStringToDictionary(conversionData);
        // The pointers returned lead into table and are valid only while it lives; a missing key
        // gives nullptr.
        auto find = [&](const char* key) -> const std::string* {
            auto it = table.find(key);
            return it == table.end() ? nullptr : &it->second;
        };
        const std::string* firstLaunch = find("is_first_launch");
        const std::string* installTime = find("install_time");
        const std::string* campaign = find("campaign");
        const std::string* mediaSource = find("media_source");
        // This does not depend on the first-launch flag. A time that does not parse leaves the
        // stored date as it was.
        if (installTime)
            if (auto ticks = ParseInstallTime(*installTime)) AdsManager::UpdateInstallDate(*ticks);
        if (firstLaunch) {
            // Lower-casing lets "True" and "true" both match. The unsigned char parameter matters
            // because tolower is undefined for negative char values.
            std::string flag = *firstLaunch;
            std::transform(flag.begin(), flag.end(), flag.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (flag == "true" && campaign) {
                Log::Info("[Vornhill] Attribution collected: " + *campaign + " " + (installTime ? *installTime : ""));
                m_attributionSetup.SetCampaign(*campaign, mediaSource ? *mediaSource : std::string(),
                                               installTime ? *installTime : std::string());
            } else if (flag == "true")
                Log::Info("[Vornhill] Campaign in json is null");
            else
                Log::Info("[Vornhill] Not first launch");
            m_hasSuccessfulConversionData = true;
        }
    }
    // Outside the block above, so repeated texts are forwarded too, unchanged.
    MetricsService::ReportExternalAttribution("attribution", conversionData);
}

void AttributionComp::onConversionDataFail(const std::string& /*error*/) {
    Log::Info("[Vornhill] onConversionDataFail");
}

void AttributionComp::onAppOpenAttribution(const std::string& /*attributionData*/) {
    Log::Info("onAppOpenAttribution");
}

void AttributionComp::onAppOpenAttributionFailure(const std::string& /*error*/) {
    Log::Info("onAppOpenAttributionFailure");
}

void AttributionComp::OnDestroy() {
    // The event would otherwise go on calling a destroyed component. Clearing the flag lets a
    // later Init hook again.
    if (m_revenueHooked) MediationService::e_onImpressionData -= {this, &AttributionComp::LogAdRevenue};
    m_revenueHooked = false;
}

void AttributionComp::LogAdRevenue(const AdImpressionData& data) {
    // A missing, zero or negative revenue and the country code CN stop both reports below.
    if (!data.revenue || *data.revenue <= 0 || data.countryCode == "CN") return;
    const double revenue = *data.revenue;
    // This check and the next are independent, so one impression can send both reports, one or
    // none.
    if (m_attributionSetup.CheckAFRevenueSendConditions(data.networkName))
        AttributionService::LogAdRevenue(
            data.networkName, "Mediation", "USD", revenue,
            {{"custom_AdUnitIdentifier", data.adUnitIdentifier}, {"ad_type", data.adFormat}});
    if (m_attributionSetup.HasSomeROFData())
        AttributionService::SendEvent(
            CUSTOM_AD_REVENUE_PREFIX + data.networkName,
            {{"ad_type", data.adFormat}, {data.networkName, AnalyticsParams::ValueText(revenue)}});
}
