#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

using AnalyticsValue = std::variant<std::nullptr_t, std::string, std::int64_t, double, bool>;

// The string-keyed parameter table of one analytics event. Keys keep the order
// they were first set in, which is the order the JSON text lists them.
class AnalyticsParams {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    AnalyticsParams() = default;
    AnalyticsParams(std::initializer_list<Entry> entries);

    // Replaces the value of a present key in place, else appends.
    void Set(std::string_view key, AnalyticsValue value);
    // Appends only when the key is absent; true when added.
    bool TryAdd(std::string_view key, AnalyticsValue value);
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    const AnalyticsValue* Find(std::string_view key) const;
    // The value as text when it is a string, else empty.
    std::string Text(std::string_view key) const;

    bool Empty() const { return entries_.empty(); }
    size_t Size() const { return entries_.size(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

    // {"key":value,...}; text quoted, numbers as numbers, null as null; {} when empty.
    std::string ToJson() const;
    // A value as a log line shows it: text as is, "null", "True"/"False", numbers shortest.
    static std::string ValueText(const AnalyticsValue& value);

    bool operator==(const AnalyticsParams&) const = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace Engine
