#pragma once

#include <filesystem>
#include <string_view>

namespace Engine {

// The analytics stand-ins' record on disk: every event, in call order, as one
// JSON line {"service":…,"event":…,"params":{…}} appended to "analytics.jsonl"
// in the data path. Each line is written and closed at once.
class AnalyticsLog {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";

    // paramsJson is the event's parameter object as JSON text.
    static void Append(std::string_view service, std::string_view event, std::string_view paramsJson);
    static std::filesystem::path Path();
};

}  // namespace Engine
