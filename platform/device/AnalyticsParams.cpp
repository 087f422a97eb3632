/*
 * Keeps event parameters as an ordered list of unique keys and turns them into JSON or plain text.
 * Lookups scan the list from the front, and output follows the order in which keys were first
 * added.
 */
#include "platform/device/AnalyticsParams.h"

#include <nlohmann/json.hpp>

namespace Engine {

namespace {

nlohmann::ordered_json ToJsonValue(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::ordered_json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::nullptr_t>)
                return nullptr;
            else
                return v;
        },
        value);
}

}  // namespace

AnalyticsParams::AnalyticsParams(std::initializer_list<Entry> entries) {
    for (const auto& [key, value] : entries) Set(key, value);
}

// Replacing a value keeps the key's original place; in an initializer list with a repeated key,
// the last value wins.
void AnalyticsParams::Set(std::string_view key, AnalyticsValue value) {
    for (auto& entry : entries_)
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    entries_.emplace_back(std::string(key), std::move(value));
}

bool AnalyticsParams::TryAdd(std::string_view key, AnalyticsValue value) {
    if (Has(key)) return false;
    entries_.emplace_back(std::string(key), std::move(value));
    return true;
}

const AnalyticsValue* AnalyticsParams::Find(std::string_view key) const {
    for (const auto& entry : entries_)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

// A missing key and a value that is not a string both give an empty string.
std::string AnalyticsParams::Text(std::string_view key) const {
    const AnalyticsValue* value = Find(key);
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string();
}

std::string AnalyticsParams::ToJson() const {
    // Starts as an object so that no parameters produce {} and not null.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, value] : entries_) out[key] = ToJsonValue(value);
    // Invalid UTF-8 is replaced, where the default handler would throw.
    return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Strings come back without quotes and booleans as True or False, unlike the lower-case form in
// ToJson.
std::string AnalyticsParams::ValueText(const AnalyticsValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (std::holds_alternative<std::nullptr_t>(value)) return "null";
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "True" : "False";
    return ToJsonValue(value).dump();
}

}  // namespace Engine
