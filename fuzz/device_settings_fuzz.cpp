// "device_services.json": read, then every setting the stand-ins look up
// asked for in each of the ways they ask.

#include "platform/device/DeviceSettings.h"

#include "fuzz/FuzzInput.h"

#include <string_view>

// The input becomes the settings text, then 11 services times 29 keys give 319 pairs, each asked
// in six ways. The answers are thrown away: a run finds something only when a lookup crashes or a
// sanitizer stops it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    using Engine::DeviceSettings;
    // The settings are reached through static calls, so this must come before the lookups, which
    // have no other way to see the input.
    DeviceSettings::SetText(Fuzz::Text(data, size));
    // The lookups go by these names alone, so a service or key that is added elsewhere is not
    // reached here until it is listed too.
    static constexpr std::string_view kServices[] = {"consent",       "insights",     "attribution", "mediation",
                                                     "rewarded",      "interstitial", "banner",      "network",
                                                     "notifications", "review",       "openUrl"};
    static constexpr std::string_view kKeys[] = {"status",
                                                 "formConsents",
                                                 "privacyOptions",
                                                 "updateDelay",
                                                 "formDelay",
                                                 "updateError",
                                                 "formError",
                                                 "updateNeverAnswers",
                                                 "dependencyDelay",
                                                 "dependencyStatus",
                                                 "conversionDelay",
                                                 "conversionData",
                                                 "initDelay",
                                                 "initFailures",
                                                 "fill",
                                                 "fills",
                                                 "loadDelay",
                                                 "loadErrorCode",
                                                 "showSeconds",
                                                 "closeEarly",
                                                 "revenue",
                                                 "reachability",
                                                 "checkUrl",
                                                 "permission",
                                                 "permissionDelay",
                                                 "delay",
                                                 "requestError",
                                                 "launch",
                                                 "command"};
    // The full cross product is asked, not just the pairs that belong together, and every key goes
    // through every getter. A key such as "status" is therefore also read as a number, a delay and
    // a flag, which takes values of an unfitting type through each conversion.
    for (std::string_view service : kServices)
        for (std::string_view key : kKeys) {
            (void)DeviceSettings::Has(service, key);
            (void)DeviceSettings::Number(service, key, 0);
            (void)DeviceSettings::Whole(service, key, 0);
            (void)DeviceSettings::Delay(service, key, 0);
            (void)DeviceSettings::Flag(service, key, false);
            (void)DeviceSettings::Text(service, key, "");
        }
    // One process runs many inputs, so the static settings are dropped here. Otherwise a later run
    // could depend on an earlier input, and a failure would not repeat from its own input alone.
    DeviceSettings::Reset();
    return 0;
}
