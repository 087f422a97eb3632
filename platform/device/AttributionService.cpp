/*
 * Plays the part of an install-attribution SDK by recording its operations as lines of text and
 * scripting one conversion answer from the device settings. The developer key, listener, started
 * flag and recorded lines live in one static state that the methods share. StartSDK posts a single
 * answer to DeviceCallQueue; when it runs, it hands the listener stored by InitSDK either the
 * error or the data. A separate helper flattens callback JSON into a table of texts.
 */
#include "platform/device/AttributionService.h"

#include "platform/core/DeviceClock.h"
#include "platform/device/DeviceCallQueue.h"
#include "platform/device/DeviceSettings.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace Engine {

namespace {

constexpr std::string_view kSection = "attribution";

struct State {
    std::string devKey;
    AttributionService::Listener listener;
    bool started = false;
    std::vector<std::string> calls;
};

State& S() {
    static State s;
    return s;
}

// An organic first launch, installed now, as the SDK words it.
std::string DefaultConversionData() {
    const DateParts d = ToDateParts(DeviceClock::UtcNowTicks());
    // A four-digit year gives 23 characters plus the terminator, which fits; snprintf bounds the
    // write in any case.
    char installed[32];
    std::snprintf(installed, sizeof installed, "%04d-%02d-%02d %02d:%02d:%02d.%03d", d.year, d.month, d.day, d.hour,
                  d.minute, d.second, d.millisecond);
    nlohmann::ordered_json data;
    data["af_status"] = "Organic";
    data["is_first_launch"] = true;
    data["install_time"] = installed;
    return data.dump();
}

}  // namespace

void AttributionService::SetOutOfStore(std::string_view channel) {
    S().calls.push_back("SetOutOfStore " + std::string(channel));
}

void AttributionService::SetIsDebug(bool on) { S().calls.push_back(on ? "SetIsDebug(true)" : "SetIsDebug(false)"); }

void AttributionService::InitSDK(std::string_view devKey, Listener listener) {
    S().calls.push_back("InitSDK");
    S().devKey = std::string(devKey);
    S().listener = std::move(listener);
}

void AttributionService::EnableTCFDataCollection(bool on) {
    S().calls.push_back(on ? "EnableTCFDataCollection(true)" : "EnableTCFDataCollection(false)");
}

void AttributionService::StartSDK() {
    auto& s = S();
    s.calls.push_back("StartSDK");
    // A repeated start is still recorded but posts no second answer; Reset clears the flag and
    // allows another.
    if (s.started) return;
    s.started = true;
    DeviceCallQueue::Post(DeviceSettings::Delay(kSection, "conversionDelay", 0), [] {
        // Looked up when the answer runs, so a listener set after StartSDK but before delivery is
        // the one called. After a Reset its callbacks are empty and are skipped.
        const Listener& l = S().listener;
        const std::string error = DeviceSettings::Text(kSection, "conversionError", "");
        if (!error.empty()) {
            if (l.onConversionDataFail) l.onConversionDataFail(error);
            return;
        }
        const std::string data = DeviceSettings::Text(kSection, "conversionData", DefaultConversionData());
        if (l.onConversionDataSuccess) l.onConversionDataSuccess(data);
    });
}

void AttributionService::LogAdRevenue(std::string_view network, std::string_view mediation, std::string_view currency,
                                      double revenue, const std::map<std::string, std::string>& additional) {
    // Revenue goes through the JSON writer for its short form, 0.002 rather than the 0.002000 of
    // std::to_string. The map lists its keys sorted, so equal input gives an equal line.
    std::string call = "LogAdRevenue " + std::string(network) + " " + std::string(mediation) + " " +
                       std::string(currency) + " " + nlohmann::json(revenue).dump();
    for (const auto& [key, value] : additional) call += " " + key + "=" + value;
    S().calls.push_back(call);
}

void AttributionService::SendEvent(std::string_view name, const std::map<std::string, std::string>& values) {
    std::string call = "SendEvent " + std::string(name);
    for (const auto& [key, value] : values) call += " " + key + "=" + value;
    S().calls.push_back(call);
}

std::map<std::string, std::string> AttributionService::CallbackStringToDictionary(std::string_view text) {
    std::map<std::string, std::string> table;
    if (text.size() > kMaxCallbackBytes) return table;
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return table;
    // For example {"a":"x","b":true,"c":null,"d":[1]} becomes a=x, b=true, d=[1]; a null leaves
    // its key out instead of storing an empty text.
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string())
            table[key] = value.get<std::string>();
        else if (value.is_boolean())
            table[key] = value.get<bool>() ? "true" : "false";
        else if (!value.is_null())
            table[key] = value.dump();
    }
    return table;
}

const std::string& AttributionService::DevKey() { return S().devKey; }

const std::vector<std::string>& AttributionService::Calls() { return S().calls; }

void AttributionService::Reset() { S() = State{}; }

}  // namespace Engine
