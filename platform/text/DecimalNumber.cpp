/*
 * Converts integers and floating values into one decimal form, digits plus a scale, that the
 * number formats can round and lay out without arithmetic. Floating values go through
 * std::to_chars, whose text is read back into digits, so the library does the exact binary
 * rounding. Integers use their full decimal text. Results are trimmed to leave no outer zeros, and
 * RoundAt restores that form after cutting digits.
 */
#include "platform/text/DecimalNumber.h"

#include <charconv>
#include <cmath>

namespace Engine {
namespace {

void Trim(DecimalNumber& n) {
    size_t lead = 0;
    while (lead < n.digits.size() && n.digits[lead] == '0') ++lead;
    n.digits.erase(0, lead);
    // Dropping a leading zero moves the point one place: 0.05 read as "005" with scale 1 becomes
    // "5" with scale -1.
    n.scale -= static_cast<int>(lead);
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    if (n.digits.empty()) n.scale = 0;
}

// Reads the text std::to_chars wrote for a non-negative value: "ddd.ddd" or
// "d.ddde+XX".
DecimalNumber FromChars(const char* begin, const char* end, bool negative) {
    DecimalNumber n;
    n.negative = negative;
    n.floating = true;
    int pointAt = -1;
    const char* p = begin;
    for (; p != end && *p != 'e'; ++p) {
        if (*p == '.')
            pointAt = static_cast<int>(n.digits.size());
        else
            n.digits.push_back(*p);
    }
    if (pointAt < 0) pointAt = static_cast<int>(n.digits.size());
    if (p != end) {
        // Exponent: first digit at 10^exp, so the point sits after digit exp + 1.
        const char* digits = p + 1 < end && p[1] == '+' ? p + 2 : p + 1;
        int exponent = 0;
        std::from_chars(digits, end, exponent);
        // For "1.25e+02" the digits are 125 and the scale is 3, which is 0.125 x 10^3.
        n.scale = exponent + 1;
    } else {
        n.scale = pointAt;
    }
    Trim(n);
    return n;
}

template <class T>
DecimalNumber Convert(T value, std::chars_format format, int precision) {
    // signbit also sees the sign of -0.0, which a comparison with zero would miss.
    const bool negative = std::signbit(value);
    const T magnitude = std::fabs(value);
    char buffer[512];  // 1E+308 with 101 decimals fits
    std::to_chars_result r = precision < 0
                                 ? std::to_chars(buffer, buffer + sizeof buffer, magnitude, format)
                                 : std::to_chars(buffer, buffer + sizeof buffer, magnitude, format, precision);
    if (r.ec != std::errc()) return DecimalNumber{{}, 0, negative, true};
    return FromChars(buffer, r.ptr, negative);
}

}  // namespace

DecimalNumber DecimalNumber::FromInteger(std::uint64_t magnitude, bool negative) {
    DecimalNumber n;
    // Zero never gets a sign here, even if the caller passes negative.
    n.negative = negative && magnitude != 0;
    n.digits = std::to_string(magnitude);
    n.scale = static_cast<int>(n.digits.size());
    Trim(n);
    return n;
}

DecimalNumber DecimalNumber::Shortest(double value) { return Convert(value, std::chars_format::scientific, -1); }
DecimalNumber DecimalNumber::Shortest(float value) { return Convert(value, std::chars_format::scientific, -1); }

DecimalNumber DecimalNumber::Significant(double value, int count) {
    // In scientific notation the precision counts the digits after the first, hence one less.
    return Convert(value, std::chars_format::scientific, count - 1);
}
DecimalNumber DecimalNumber::Significant(float value, int count) {
    return Convert(value, std::chars_format::scientific, count - 1);
}

DecimalNumber DecimalNumber::Fixed(double value, int decimals) {
    return Convert(value, std::chars_format::fixed, decimals);
}
DecimalNumber DecimalNumber::Fixed(float value, int decimals) {
    return Convert(value, std::chars_format::fixed, decimals);
}

void DecimalNumber::RoundAt(int count) {
    if (count < 0) {
        digits.clear();
    } else if (count < static_cast<int>(digits.size())) {
        // Read this digit before the resize removes it.
        const bool up = digits[count] >= '5';
        digits.resize(count);
        // A carry turns nines into trailing zeros, which this form leaves out, so they are simply
        // removed. If nothing remains, the value has reached the next power of ten: 9.96 kept to
        // two digits goes from "996" with scale 1 to "1" with scale 2.
        if (up) {
            while (!digits.empty() && digits.back() == '9') digits.pop_back();
            if (digits.empty()) {
                digits.push_back('1');
                ++scale;
            } else {
                ++digits.back();
            }
        }
    }
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (digits.empty()) {
        scale = 0;
        if (!floating) negative = false;
    }
}

}  // namespace Engine
