/*
 * Answers typed lookups by service and key from one JSON object of settings. The first lookup
 * reads the file in the data folder, unless SetText has supplied the object, and the result stays
 * cached until Reset. Number, Whole, Delay, Flag and Text go through Value and return the caller's
 * fallback when the entry is absent or unfit; an unfit entry also logs a warning. A file that is
 * absent or not a JSON object behaves like one with no settings.
 */
#include "platform/device/DeviceSettings.h"

#include "platform/core/Log.h"
#include "platform/storage/DataPath.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

namespace Engine {

namespace {

struct State {
    // No value means not read yet; an object without members means read, with nothing set.
    std::optional<nlohmann::json> doc;
};

State& S() {
    static State s;
    return s;
}

nlohmann::json Parse(std::string_view text, std::string_view origin) {
    // No text, as with an absent file, means defaults without a warning.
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

// The pointer leads into the cached document and is good only until SetText or Reset. An entry
// holding JSON null is still found, so reading it warns and falls back instead of counting as
// absent.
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
    const double value = v->get<double>();
    if (!std::isfinite(value)) {
        Mistyped(service, key, "a finite number");
        return fallback;
    }
    return value;
}

int DeviceSettings::Whole(std::string_view service, std::string_view key, int fallback) {
    const nlohmann::json* v = Value(service, key);
    if (!v) return fallback;
    // A non-number becomes 0.5, which is not whole. A number such as 2.5 is refused because its
    // floor, 2, differs from it.
    const double value = v->is_number() ? v->get<double>() : 0.5;
    // Integers too large for a double compare as out of range, which they are.
    if (!v->is_number() || value != std::floor(value) || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max()) {
        Mistyped(service, key, "a whole number within int");
        return fallback;
    }
    // The range check has to come first: casting a double outside int is undefined behaviour.
    return static_cast<int>(value);
}

double DeviceSettings::Delay(std::string_view service, std::string_view key, double fallback) {
    const nlohmann::json* v = Value(service, key);
    if (!v) return fallback;
    // A non-number becomes -1 and fails the range test below, so one branch covers both type and
    // range. Written as a negated range, the test refuses NaN too.
    const double value = v->is_number() ? v->get<double>() : -1;
    if (!(value >= 0 && value <= kMaxDelaySeconds)) {
        Mistyped(service, key, "a delay of 0 to " + std::to_string(static_cast<int>(kMaxDelaySeconds)) + " seconds");
        return fallback;
    }
    return value;
}

bool DeviceSettings::Flag(std::string_view service, std::string_view key, bool fallback) {
    const nlohmann::json* v = Value(service, key);
    if (!v) return fallback;
    // Nothing is converted: the number 1 or the text "true" is refused.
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

// Replaces the whole document: keys missing from the new text get their fallbacks, not the file's
// values.
void DeviceSettings::SetText(std::string_view json) { S().doc = Parse(json, "the given text"); }

void DeviceSettings::Reset() { S().doc.reset(); }

}  // namespace Engine
