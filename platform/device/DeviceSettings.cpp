#include "platform/device/DeviceSettings.h"

#include "platform/core/Log.h"
#include "platform/storage/DataPath.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <sstream>

namespace Engine {

namespace {

struct State {
    std::optional<nlohmann::json> doc;
};

State& S() {
    static State s;
    return s;
}

nlohmann::json Parse(std::string_view text, std::string_view origin) {
    if (text.empty()) return nlohmann::json::object();
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Warning("Device settings in " + std::string(origin) + " are not a JSON object; using defaults");
        return nlohmann::json::object();
    }
    return doc;
}

const nlohmann::json& Doc() {
    auto& s = S();
    if (!s.doc) {
        const auto path = DataPath::Get() / std::string(DeviceSettings::kFileName);
        std::error_code ec;
        std::string text;
        if (std::filesystem::is_regular_file(path, ec)) {
            std::ifstream in(path, std::ios::binary);
            std::ostringstream buffer;
            buffer << in.rdbuf();
            if (in.bad())
                Log::Warning("Device settings could not be read: " + path.string());
            else
                text = buffer.str();
        }
        s.doc = Parse(text, path.string());
    }
    return *s.doc;
}

const nlohmann::json* Value(std::string_view service, std::string_view key) {
    const nlohmann::json& doc = Doc();
    auto section = doc.find(std::string(service));
    if (section == doc.end() || !section->is_object()) return nullptr;
    auto value = section->find(std::string(key));
    return value == section->end() ? nullptr : &*value;
}

void Mistyped(std::string_view service, std::string_view key, std::string_view kind) {
    Log::Warning("Device setting " + std::string(service) + "." + std::string(key) + " is not " + std::string(kind) +
                 "; using the default");
}

}  // namespace

double DeviceSettings::Number(std::string_view service, std::string_view key, double fallback) {
    const nlohmann::json* v = Value(service, key);
    if (!v) return fallback;
    if (!v->is_number()) {
        Mistyped(service, key, "a number");
        return fallback;
    }
    return v->get<double>();
}

bool DeviceSettings::Flag(std::string_view service, std::string_view key, bool fallback) {
    const nlohmann::json* v = Value(service, key);
    if (!v) return fallback;
    if (!v->is_boolean()) {
        Mistyped(service, key, "true or false");
        return fallback;
    }
    return v->get<bool>();
}

std::string DeviceSettings::Text(std::string_view service, std::string_view key, std::string_view fallback) {
    const nlohmann::json* v = Value(service, key);
    if (!v) return std::string(fallback);
    if (!v->is_string()) {
        Mistyped(service, key, "a text");
        return std::string(fallback);
    }
    return v->get<std::string>();
}

bool DeviceSettings::Has(std::string_view service, std::string_view key) { return Value(service, key) != nullptr; }

void DeviceSettings::SetText(std::string_view json) { S().doc = Parse(json, "the given text"); }

void DeviceSettings::Reset() { S().doc.reset(); }

}  // namespace Engine
