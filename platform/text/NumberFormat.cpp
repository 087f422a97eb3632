/*
 * Turns integers, doubles and floats into text by .NET format strings. A format is first sorted
 * into standard, one letter with optional digits, or custom, which is passed on to
 * CustomNumberFormat. For the standard letters the value becomes decimal digits, which the layout
 * helpers write with the culture's symbols. Floating values are rounded while their digits are
 * made, integers afterwards. TryFormat returns nothing for a format it refuses, and ToString logs
 * that and uses the text of the empty format instead.
 */
#include "platform/text/NumberFormat.h"

#include "platform/core/Log.h"
#include "platform/text/CustomNumberFormat.h"
#include "platform/text/DecimalNumber.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr int MaxPrecision = 99;
// Significant digits a custom format starts from.
constexpr int DoubleCustomDigits = 15;
constexpr int FloatCustomDigits = 7;
// The general text of the shortest digits stays in fixed notation while the
// decimal point sits at most max(digit count, this) places right of the first
// digit (so 1E+15 and 1E+07 switch to the exponent, 123456789012345 does not).
constexpr int DoubleGeneralDigits = 15;
constexpr int FloatGeneralDigits = 7;

// A standard format: one ASCII letter, then only digits. Anything else is custom.
struct Specifier {
    bool standard = false;
    char letter = 0;  // as written; its case picks the exponent letter
    char upper = 0;
    int precision = -1;  // -1 when absent; MaxPrecision + 1 when over the limit
};

// Returns a custom result on the first character that does not fit, so "F2x" and "00" are both
// custom. The fields are filled only once the whole text has passed.
Specifier ParseSpecifier(std::string_view format) {
    Specifier s;
    if (format.empty()) return s;
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return s;
    int precision = 0;
    for (const char d : format.substr(1)) {
        if (d < '0' || d > '9') return s;
        // Capping at each digit keeps a long run of digits from overflowing the int, and the value
        // one above the limit still tells callers to refuse it.
        precision = std::min(precision * 10 + (d - '0'), MaxPrecision + 1);
    }
    s.standard = true;
    s.letter = c;
    s.upper = c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c;
    s.precision = format.size() > 1 ? precision : -1;
    return s;
}

std::string Sign(const DecimalNumber& n, const NumberCulture& c) { return n.negative ? c.negativeSign : std::string(); }

// "G": fixed notation unless the point would sit more than maxDigits places
// right of the first digit or the value is below 1E-04.
std::string General(const DecimalNumber& n, int maxDigits, char expLetter, const NumberCulture& c) {
    int pointAt = n.scale;
    // A scale of -3 is 0.0001, the smallest power of ten still written out; 0.00001 has scale -4
    // and becomes "1E-05".
    const bool scientific = pointAt > maxDigits || pointAt < -3;
    if (scientific) pointAt = 1;
    std::string out;
    int i = 0;
    if (pointAt > 0) {
        for (; pointAt > 0; --pointAt) out += n.DigitAt(i++);
    } else {
        out += '0';
    }
    const int count = static_cast<int>(n.digits.size());
    // pointAt is zero or negative here. For 0.05 it is -1, so one zero goes between the point and
    // the 5. Whole numbers skip this and get no separator.
    if (i < count || pointAt < 0) {
        out += c.decimalSeparator;
        out.append(static_cast<size_t>(-pointAt), '0');
        for (; i < count; ++i) out += n.digits[i];
    }
    if (scientific) out += ExponentText(n.scale - 1, expLetter, 2, true, c);
    return out;
}

// "F", "N", "P": the whole part (grouped when asked) and `decimals` digits.
std::string FixedPoint(const DecimalNumber& n, int decimals, bool grouped, const NumberCulture& c) {
    std::string whole;
    for (int i = 0; i < n.scale; ++i) whole += n.DigitAt(i);
    if (whole.empty()) whole = "0";
    std::string out;
    if (grouped && c.groupSize > 0) {
        for (size_t i = 0; i < whole.size(); ++i) {
            // Groups are counted from the right: 12345 has three digits left at index 2, so the
            // separator goes before the 3.
            if (i > 0 && (whole.size() - i) % c.groupSize == 0) out += c.groupSeparator;
            out += whole[i];
        }
    } else {
        out = whole;
    }
    if (decimals > 0) {
        out += c.decimalSeparator;
        // DigitAt gives '0' for negative positions too, which supplies the zeros after the point:
        // 0.05 has scale -1 and reads positions -1 and 0, giving "05".
        for (int k = 0; k < decimals; ++k) out += n.DigitAt(n.scale + k);
    }
    return out;
}

// "E": one digit, `count` - 1 decimals, an exponent of at least three digits.
std::string Scientific(const DecimalNumber& n, int count, char expLetter, const NumberCulture& c) {
    std::string out(1, n.DigitAt(0));
    if (count > 1) {
        out += c.decimalSeparator;
        for (int i = 1; i < count; ++i) out += n.DigitAt(i);
    }
    // Zero has scale 0, which would give an exponent of -1, so it is handled apart.
    return out + ExponentText(n.IsZero() ? 0 : n.scale - 1, expLetter, 3, true, c);
}

// E, F, N and P, shared by integers and floating values. Floating digits come
// exactly rounded; the rounding here then only cuts off what integers carry.
std::optional<std::string> Layout(DecimalNumber n, const Specifier& s, const NumberCulture& c) {
    const char expLetter = s.letter == s.upper ? 'E' : 'e';
    switch (s.upper) {
        case 'E': {
            const int count = (s.precision < 0 ? 6 : s.precision) + 1;
            n.RoundAt(count);
            return Sign(n, c) + Scientific(n, count, expLetter, c);
        }
        case 'F':
        case 'N': {
            const int decimals = s.precision < 0 ? c.numberDecimalDigits : s.precision;
            n.RoundAt(n.scale + decimals);
            return Sign(n, c) + FixedPoint(n, decimals, s.upper == 'N', c);
        }
        case 'P': {
            const int decimals = s.precision < 0 ? c.percentDecimalDigits : s.precision;
            // Percent moves the point by two places. Zero must keep scale 0, or its whole part
            // would come out as "00".
            if (!n.IsZero()) n.scale += 2;
            n.RoundAt(n.scale + decimals);
            return Sign(n, c) + FixedPoint(n, decimals, true, c) + " " + c.percentSymbol;
        }
        default:
            return std::nullopt;
    }
}

std::string Hex(IntegerValue v, bool upper, int precision) {
    // Hex shows two's complement bits, so a negative magnitude is subtracted from zero and cut to
    // the value's own width: -1 in four bytes gives FFFFFFFF. Eight bytes need no mask, and a
    // shift by 64 would be undefined.
    std::uint64_t bits = v.negative ? 0 - v.magnitude : v.magnitude;
    if (v.bytes < 8) bits &= (std::uint64_t{1} << (8 * v.bytes)) - 1;
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    // The loop body runs at least once so that zero gives "0".
    do {
        out.insert(out.begin(), digits[bits & 15]);
        bits >>= 4;
    } while (bits != 0);
    if (static_cast<int>(out.size()) < precision) out.insert(0, precision - out.size(), '0');
    return out;
}

template <class T>
std::optional<std::string> FormatFloating(T value, std::string_view format, const NumberCulture& c, int roundTripDigits,
                                          int customDigits) {
    // These values have no decimal digits, so they are answered before the format is looked at,
    // even a format that would be refused.
    if (std::isnan(value)) return c.nanSymbol;
    if (std::isinf(value)) return value > 0 ? c.positiveInfinitySymbol : c.negativeInfinitySymbol;
    Specifier s = format.empty() ? ParseSpecifier("G") : ParseSpecifier(format);
    // A custom format starts from digits already cut to customDigits and rounds them again: 1.005
    // becomes exactly 1.005 at 15 digits and gives "1.01" in "0.00".
    if (!s.standard) return CustomNumberFormat::Format(DecimalNumber::Significant(value, customDigits), format, c);
    if (s.precision > MaxPrecision) return std::nullopt;
    const char expLetter = s.letter == s.upper ? 'E' : 'e';
    switch (s.upper) {
        case 'R':
        case 'G': {
            // R ignores its precision, and G0 means the same as G.
            if (s.upper == 'R' || s.precision <= 0) {
                const DecimalNumber n = DecimalNumber::Shortest(value);
                // The larger limit keeps long whole numbers out of exponent form: 16777216 as a
                // float needs eight digits, so the limit grows from 7 to 8 and it is written in
                // full.
                return Sign(n, c) +
                       General(n, std::max(static_cast<int>(n.digits.size()), roundTripDigits), expLetter, c);
            }
            const DecimalNumber n = DecimalNumber::Significant(value, s.precision);
            return Sign(n, c) + General(n, s.precision, expLetter, c);
        }
        case 'E':
            // The digits come with just the count that Layout keeps, so its own rounding finds
            // nothing more to cut. More digits here would round the value twice.
            return Layout(DecimalNumber::Significant(value, (s.precision < 0 ? 6 : s.precision) + 1), s, c);
        case 'F':
        case 'N':
            return Layout(DecimalNumber::Fixed(value, s.precision < 0 ? c.numberDecimalDigits : s.precision), s, c);
        case 'P':
            // The two extra decimals become whole digits when Layout multiplies by 100: 0.256 in
            // "P1" needs three decimals to give "25.6 %".
            return Layout(DecimalNumber::Fixed(value, (s.precision < 0 ? c.percentDecimalDigits : s.precision) + 2), s,
                          c);
        default:
            return std::nullopt;
    }
}

void LogBadFormat(std::string_view format) { Log::Error("Bad number format \"" + std::string(format) + "\""); }

}  // namespace

std::optional<std::string> NumberFormat::TryFormat(IntegerValue value, std::string_view format,
                                                   const NumberCulture& culture) {
    const DecimalNumber n = DecimalNumber::FromInteger(value.magnitude, value.negative);
    // Built from the magnitude because the decimal form has lost its trailing zeros; 100 is kept
    // there as "1" with scale 3.
    const std::string plain = Sign(n, culture) + std::to_string(value.magnitude);
    if (format.empty()) return plain;
    const Specifier s = ParseSpecifier(format);
    if (!s.standard) return CustomNumberFormat::Format(n, format, culture);
    if (s.precision > MaxPrecision) return std::nullopt;
    switch (s.upper) {
        case 'G': {
            if (s.precision <= 0) return plain;
            DecimalNumber rounded = n;
            rounded.RoundAt(s.precision);
            // With fewer digits than the number has, the point lies past the limit and the
            // exponent appears: 1234 in "G2" gives "1.2E+03".
            return Sign(rounded, culture) + General(rounded, s.precision, s.letter == 'G' ? 'E' : 'e', culture);
        }
        case 'D': {
            std::string digits = std::to_string(value.magnitude);
            // The precision is a minimum number of digits and the sign is not counted, so -5 in
            // "D2" gives "-05".
            if (static_cast<int>(digits.size()) < s.precision) digits.insert(0, s.precision - digits.size(), '0');
            return Sign(n, culture) + digits;
        }
        case 'X':
            // The sign is part of the bits here, so no minus is added.
            return Hex(value, s.letter == 'X', s.precision);
        default:
            // Layout handles E, F, N and P and refuses other letters, R among them.
            return Layout(n, s, culture);
    }
}

std::optional<std::string> NumberFormat::TryFormat(double value, std::string_view format,
                                                   const NumberCulture& culture) {
    return FormatFloating(value, format, culture, DoubleGeneralDigits, DoubleCustomDigits);
}

std::optional<std::string> NumberFormat::TryFormat(float value, std::string_view format, const NumberCulture& culture) {
    return FormatFloating(value, format, culture, FloatGeneralDigits, FloatCustomDigits);
}

std::string NumberFormat::ToString(IntegerValue value, std::string_view format, const NumberCulture& culture) {
    if (std::optional<std::string> text = TryFormat(value, format, culture)) return *std::move(text);
    LogBadFormat(format);
    // The empty format always yields text, so the result can be dereferenced without a check; the
    // floating overloads below rely on the same rule.
    return *TryFormat(value, {}, culture);
}

std::string NumberFormat::ToString(double value, std::string_view format, const NumberCulture& culture) {
    if (std::optional<std::string> text = TryFormat(value, format, culture)) return *std::move(text);
    LogBadFormat(format);
    return *TryFormat(value, {}, culture);
}

std::string NumberFormat::ToString(float value, std::string_view format, const NumberCulture& culture) {
    if (std::optional<std::string> text = TryFormat(value, format, culture)) return *std::move(text);
    LogBadFormat(format);
    return *TryFormat(value, {}, culture);
}

}  // namespace Engine
