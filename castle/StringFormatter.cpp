/*
 * Shortens a number by scaling it with a suffix, then cutting its printed text after four digits
 * without rounding. The limits 1e4, 1e7 and 1e10 keep a positive number's whole part within four
 * digits after scaling: 1234567 becomes 1234.567, then "1234A".
 */
#include "castle/StringFormatter.h"

#include "platform/text/NumberFormat.h"

std::string StringFormatter::SafeSubstring(std::string_view text) {
    int digits = 0;
    // The point is not counted, but a leading zero is: "0.12345" gives "0.123".
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] >= '0' && text[i] <= '9' && ++digits == 4) return std::string(text.substr(0, i + 1));
    return std::string(text);
}

std::string StringFormatter::Format(float value) {
    using Engine::NumberFormat;
    if (value < 10000.0f) return SafeSubstring(NumberFormat::ToString(value));
    if (value < 10000000.0f) return SafeSubstring(NumberFormat::ToString(value / 1000.0f)) + "A";
    if (value < 10000000000.0f) return SafeSubstring(NumberFormat::ToString(value / 1000000.0f)) + "B";
    // 1e13 and above (never a damage number) keep the last suffix.
    return SafeSubstring(NumberFormat::ToString(value / 1000000000.0f)) + "C";
}
