#include "services/AttributionComp.h"

#include "kit/DateTime.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/device/AttributionService.h"
#include "platform/device/MetricsService.h"
#include "services/AdsManager.h"
#include "services/VornhillCustomSettings.h"

#include <algorithm>
#include <cctype>

using namespace Engine;

std::optional<std::int64_t> AttributionComp::ParseInstallTime(std::string_view text) {
    for (const char* format : {"yyyy-MM-dd HH:mm:ss.fff", "yyyy-MM-dd HH:mm:ss"})
        if (auto date = DateTime::ParseExact(text, format)) return date->ticks;
    return std::nullopt;
}

void AttributionComp::Init() {
    const VornhillCustomSettings settings = VornhillCustomSettings::Load();
    if (!m_store.empty()) AttributionService::SetOutOfStore(m_store);
    AttributionService::SetIsDebug(m_debugMode);
    const std::string& key =
        settings.overrideAttributionSdkKey.empty() ? settings.ATTRIBUTION_SDK_KEY : settings.overrideAttributionSdkKey;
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
    if (!m_hasSuccessfulConversionData) {
        const auto table = AttributionService::CallbackStringToDictionary(conversionData);
        auto find = [&](const char* key) -> const std::string* {
            auto it = table.find(key);
            return it == table.end() ? nullptr : &it->second;
        };
        const std::string* firstLaunch = find("is_first_launch");
        const std::string* installTime = find("install_time");
        const std::string* campaign = find("campaign");
        if (installTime)
            if (auto ticks = ParseInstallTime(*installTime)) AdsManager::UpdateInstallDate(*ticks);
        if (firstLaunch) {
            std::string flag = *firstLaunch;
            std::transform(flag.begin(), flag.end(), flag.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (flag == "true" && campaign)
                Log::Info("[Vornhill] Attribution collected: " + *campaign + " " + (installTime ? *installTime : ""));
            else if (flag == "true")
                Log::Info("[Vornhill] Campaign in json is null");
            else
                Log::Info("[Vornhill] Not first launch");
            m_hasSuccessfulConversionData = true;
        }
    }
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
