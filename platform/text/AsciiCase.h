#pragma once

#include <cstddef>
#include <string_view>

namespace Engine {

// Equal texts when A-Z and a-z count as the same; every other byte (UTF-8
// included) must match exactly. For identifiers and symbols, not prose.
inline bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i])) return false;
    return true;
}

}  // namespace Engine
