#pragma once

#include <string>
#include <string_view>

// Damage-number texts: 850 -> "850", 12345 -> "12.34A", 25000000 -> "25B".
class StringFormatter {
public:
    static std::string Format(float value);
    // The text up to and including its fourth decimal digit; the whole text
    // when it has fewer.
    static std::string SafeSubstring(std::string_view text);
};
