/*
 * Turns a real number into text by taking its shortest round-trip digits in scientific form and
 * laying them out again around the decimal point.
 */
#include "kit/FloatText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace WickerTools {
namespace {

template <class T> std::string Text(T value, int precision) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (ec != std::errc()) return "0";
    const std::string sci(buffer, end);  // "-1.2345e+07"
    const size_t e = sci.find('e');
    const bool negative = sci[0] == '-';
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < e; ++i)
        if (sci[i] != '.') digits.push_back(sci[i]);
    // 1.5e7 gives the digits "15" and pointAt 8; 0.1 gives "1" and 0.
    const int pointAt = std::atoi(sci.c_str() + e + 1) + 1;  // digits left of the decimal point

    std::string out = negative ? "-" : "";
    // For float, 1.5e7 has 8 > max(7, 2) and becomes "1.5E+07", while 16777216 has eight digits,
    // so 8 is not above 8 and it stays fixed.
    if (pointAt > std::max(precision, static_cast<int>(digits.size())) || pointAt < -3) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        char exponent[16];
        std::snprintf(exponent, sizeof exponent, "E%c%02d", pointAt >= 1 ? '+' : '-', std::abs(pointAt - 1));
        return out + exponent;
    }
    // 0.0001 has pointAt -3: three zeros, then "1".
    if (pointAt <= 0) return out + "0." + std::string(static_cast<size_t>(-pointAt), '0') + digits;
    const auto whole = static_cast<size_t>(pointAt);
    // 300000 has the single digit "3" and needs five zeros after it.
    if (digits.size() <= whole) return out + digits + std::string(whole - digits.size(), '0');
    return out + digits.substr(0, whole) + "." + digits.substr(whole);
}

}  // namespace

std::string FloatText::Of(float value) { return Text(value, 7); }
std::string FloatText::Of(double value) { return Text(value, 15); }

}  // namespace WickerTools
