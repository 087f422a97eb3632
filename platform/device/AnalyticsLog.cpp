#include "platform/device/AnalyticsLog.h"

#include "platform/core/Log.h"
#include "platform/storage/DataPath.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace Engine {

std::filesystem::path AnalyticsLog::Path() { return DataPath::Get() / std::string(kFileName); }

void AnalyticsLog::Append(std::string_view service, std::string_view event, std::string_view paramsJson) {
    nlohmann::ordered_json line;
    line["service"] = service;
    line["event"] = event;
    nlohmann::ordered_json params = nlohmann::ordered_json::parse(paramsJson, nullptr, false);
    // A parameter text that is not JSON is kept as it came, as a string.
    if (params.is_discarded())
        line["params"] = paramsJson;
    else
        line["params"] = std::move(params);
    const auto path = Path();
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    out.close();
    // One warning while the log keeps failing, not one per event; a write
    // that works again re-arms it.
    static std::filesystem::path failing;
    if (!out) {
        if (failing != path) Log::Warning("Analytics events could not be written to " + path.string());
        failing = path;
    } else if (failing == path) {
        failing.clear();
    }
}

}  // namespace Engine
