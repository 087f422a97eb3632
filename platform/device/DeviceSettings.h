#pragma once

#include <string>
#include <string_view>

namespace Engine {

// How the device stand-ins behave, read from "device_services.json" in the
// data path: one object per service ("consent", "insights", ...) of plain
// values. A missing file means defaults; a broken one is logged and ignored.
// Tests set the text directly. Read once, on first use.
class DeviceSettings {
public:
    static constexpr std::string_view kFileName = "device_services.json";
    static constexpr double kMaxDelaySeconds = 3600;

    // A finite number; anything else is logged and gives the fallback.
    static double Number(std::string_view service, std::string_view key, double fallback);
    // A whole number that fits an int; a fraction or one beyond int is
    // refused with a log line and gives the fallback.
    static int Whole(std::string_view service, std::string_view key, int fallback);
    // Seconds to wait, 0 to kMaxDelaySeconds; a negative or larger one is
    // refused with a log line and gives the fallback.
    static double Delay(std::string_view service, std::string_view key, double fallback);
    static bool Flag(std::string_view service, std::string_view key, bool fallback);
    static std::string Text(std::string_view service, std::string_view key, std::string_view fallback);
    static bool Has(std::string_view service, std::string_view key);

    // Replaces the settings with this JSON text (tests); an empty text means defaults.
    static void SetText(std::string_view json);
    // Forgets what was read, so the next use reads the data path again.
    static void Reset();
};

}  // namespace Engine
