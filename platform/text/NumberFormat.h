#pragma once

#include "platform/text/NumberCulture.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

// Integer types written as numbers; bool and char are written as text.
template <class T>
concept PlainInteger = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>;

// An integer of any built-in type as sign and magnitude, with the width of its
// type (only the hexadecimal text of a negative value depends on it).
struct IntegerValue {
    std::uint64_t magnitude = 0;
    bool negative = false;
    int bytes = 8;

    template <PlainInteger T>
    static constexpr IntegerValue Of(T value) {
        IntegerValue v;
        v.bytes = static_cast<int>(sizeof(T));
        if constexpr (std::is_signed_v<T>) {
            v.negative = value < 0;
            v.magnitude = v.negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        } else {
            v.magnitude = value;
        }
        return v;
    }
};

// Number text in .NET's numeric formats (.NET Core 3.0 and later).
//  - Empty format: integers in plain digits; floating values in the shortest
//    text that reads back to the same value ("0.1", "1E+17"), see ToString(double).
//  - Standard formats, one letter and an optional precision 0-99: D (integers),
//    X (integers, hexadecimal), E, F, G, N, P, R (floating values). A letter
//    that is none of these, or D/X on a floating value, R on an integer, or a
//    precision over 99, is a bad format.
//  - Anything else is a custom format ("#,##0.00;(#,##0.00);-", "0.0 %").
// Rounding: standard formats round the exact binary value, halves to even
// (2.5 "F0" -> "2", 1.005 "F2" -> "1.00"); custom formats first take 15
// significant digits of a double (7 of a float) and then round half away from
// zero (2.5 "0" -> "3", 1.005 "0.00" -> "1.01"); integers, exact already,
// round half away from zero in both. A negative floating value keeps its sign
// when it rounds to zero ("-0", "-0.00"); integers do not.
// NaN and infinities are the culture's symbols whatever the format.
class NumberFormat {
public:
    // A bad format logs an error and gives the text of the empty format.
    template <PlainInteger T>
    static std::string ToString(T value, std::string_view format = {},
                                const NumberCulture& culture = NumberCulture::Invariant()) {
        return ToString(IntegerValue::Of(value), format, culture);
    }
    static std::string ToString(IntegerValue value, std::string_view format = {},
                                const NumberCulture& culture = NumberCulture::Invariant());
    // Shortest round-trip digits, written without exponent unless the point
    // would sit more than max(digit count, 15) places right of the first digit
    // (max(digit count, 7) for float) or the value is below 1E-04:
    // 123456789012345 -> "123456789012345", 1E+15 -> "1E+15", 0.0001 -> "0.0001",
    // 0.00001 -> "1E-05", 1E+07f -> "1E+07", 16777216f -> "16777216".
    static std::string ToString(double value, std::string_view format = {},
                                const NumberCulture& culture = NumberCulture::Invariant());
    static std::string ToString(float value, std::string_view format = {},
                                const NumberCulture& culture = NumberCulture::Invariant());

    // Nothing for a bad format; nothing is logged.
    static std::optional<std::string> TryFormat(IntegerValue value, std::string_view format,
                                                const NumberCulture& culture);
    static std::optional<std::string> TryFormat(double value, std::string_view format, const NumberCulture& culture);
    static std::optional<std::string> TryFormat(float value, std::string_view format, const NumberCulture& culture);
};

}  // namespace Engine
