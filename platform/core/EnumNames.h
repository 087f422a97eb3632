#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

// The one name table of an enum: a value's name, the value of a name, and the
// value's number as its text when the table has no name for it (a value read
// from stored data or a cast), so logs and texts show what was there.
template <class E>
requires std::is_enum_v<E>
class EnumNames {
public:
    EnumNames(std::initializer_list<std::pair<E, std::string_view>> names) : names_(names) {}

    std::optional<std::string_view> Find(E value) const {
        for (const auto& [v, name] : names_)
            if (v == value) return name;
        return std::nullopt;
    }
    std::string Name(E value) const {
        if (const auto name = Find(value)) return std::string(*name);
        return std::to_string(static_cast<long long>(value));
    }
    // The value named exactly `name`, or nothing.
    std::optional<E> Parse(std::string_view name) const {
        for (const auto& [v, n] : names_)
            if (n == name) return v;
        return std::nullopt;
    }

private:
    std::vector<std::pair<E, std::string_view>> names_;
};

}  // namespace Engine
