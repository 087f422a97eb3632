/*
 * Writes a number by a .NET custom format in two passes over one section of it. The sign picks the
 * section, Scan counts its placeholders and works out scaling and grouping, and the number is then
 * scaled and rounded to the digits the section can show. Only after that can the second pass copy
 * literals and hand out digits, because it must know beforehand how many integer digits there are.
 * A value that rounds to zero may change section, which repeats the scan. Both passes must skip
 * quotes, escapes and exponents alike, or the counts would not match the digits written.
 */
#include "platform/text/CustomNumberFormat.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace Engine {
namespace {

constexpr std::string_view PerMille = "\u2030";

// Bytes of the UTF-8 character starting at i, kept inside the text.
size_t CharLength(std::string_view f, size_t i) {
    const auto lead = static_cast<unsigned char>(f[i]);
    // The lead byte gives the length: below 0xC0 one byte, below 0xE0 two, below 0xF0 three,
    // otherwise four. Cutting it to the bytes left keeps a truncated character at the end inside
    // the text.
    const size_t n = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return std::min(n, f.size() - i);
}

// Start of section `section` (0 positive, 1 negative, 2 zero); a missing or
// empty section gives the first.
size_t FindSection(std::string_view f, int section) {
    if (section == 0) return 0;
    size_t i = 0;
    while (i < f.size()) {
        const char ch = f[i++];
        // Quoted and escaped semicolons do not separate sections, so both are stepped over here.
        if (ch == '\'' || ch == '"') {
            while (i < f.size() && f[i++] != ch) {
            }
        } else if (ch == '\\') {
            if (i < f.size()) ++i;
        } else if (ch == ';') {
            if (--section != 0) continue;
            // In "0;(0);zero" the second semicolon brings the count for section 2 to zero and
            // gives index 6. A semicolon or the end right after it means the section is empty.
            return i < f.size() && f[i] != ';' ? i : 0;
        }
    }
    return 0;
}

// What the first pass over a section learns about its placeholders.
struct Section {
    size_t begin = 0, end = 0;
    int digitCount = 0;       // "0" and "#" placeholders
    int decimalPos = -1;      // placeholders before the decimal point
    int firstZero = INT_MAX;  // index of the first "0" placeholder
    int lastZero = 0;         // placeholders up to and including the last "0"
    int scaleAdjust = 0;      // powers of ten added by "%", "‰" and scaling commas
    bool grouping = false;
    bool scientific = false;
};

// Reads up to the next unquoted semicolon or the end and leaves the number alone. The results hold
// for this section only, so another section needs a new scan.
Section Scan(std::string_view f, size_t begin) {
    Section s;
    s.begin = begin;
    int commaPos = -1, commaCount = 0;
    size_t i = begin;
    while (i < f.size() && f[i] != ';') {
        const char ch = f[i++];
        switch (ch) {
            case '#':
                ++s.digitCount;
                break;
            case '0':
                if (s.firstZero == INT_MAX) s.firstZero = s.digitCount;
                s.lastZero = ++s.digitCount;
                break;
            case '.':
                if (s.decimalPos < 0) s.decimalPos = s.digitCount;
                break;
            case ',':
                // A comma counts only after a placeholder and before the point. Its meaning stays
                // open until more is read: a later comma at another position proves the earlier
                // one stood between placeholders, while commas at the same position add up.
                if (s.digitCount > 0 && s.decimalPos < 0) {
                    if (commaPos >= 0) {
                        if (commaPos == s.digitCount) {
                            ++commaCount;
                            break;
                        }
                        s.grouping = true;
                    }
                    commaPos = s.digitCount;
                    commaCount = 1;
                }
                break;
            case '%':
                s.scaleAdjust += 2;
                break;
            case '\'':
            case '"':
                while (i < f.size() && f[i++] != ch) {
                }
                break;
            case '\\':
                if (i < f.size()) i += CharLength(f, i);
                break;
            case 'E':
            case 'e':
                // The exponent's zeros are consumed here so that they do not count as digit
                // placeholders. Without a zero after the letter or its sign, the letter is plain
                // text.
                if ((i < f.size() && f[i] == '0') ||
                    (i + 1 < f.size() && (f[i] == '+' || f[i] == '-') && f[i + 1] == '0')) {
                    ++i;
                    while (i < f.size() && f[i] == '0') ++i;
                    s.scientific = true;
                }
                break;
            default:
                if (f.substr(i - 1, PerMille.size()) == PerMille) {
                    s.scaleAdjust += 3;
                    i += PerMille.size() - 1;
                }
                break;
        }
    }
    s.end = i;
    if (s.decimalPos < 0) s.decimalPos = s.digitCount;
    if (commaPos >= 0) {
        // Commas right before the point divide by 1000 each. "#,##0,," has its last commas at
        // position 4, equal to decimalPos, so the scale drops by 6 and the first comma still sets
        // grouping.
        if (commaPos == s.decimalPos)
            s.scaleAdjust -= 3 * commaCount;
        else
            s.grouping = true;
    }
    return s;
}

}  // namespace

std::string ExponentText(int exponent, char letter, int minDigits, bool plusSign, const NumberCulture& culture) {
    std::string out(1, letter);
    if (exponent < 0)
        out += culture.negativeSign;
    else if (plusSign)
        out += culture.positiveSign;
    const std::string digits = std::to_string(std::abs(exponent));
    // The test also keeps the unsigned subtraction from wrapping when the exponent is longer than
    // minDigits.
    if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
    return out + digits;
}

std::string CustomNumberFormat::Format(DecimalNumber n, std::string_view format, const NumberCulture& culture) {
    size_t start = FindSection(format, n.IsZero() ? 2 : n.negative ? 1 : 0);
    Section s;
    while (true) {
        s = Scan(format, start);
        if (!n.IsZero()) {
            n.scale += s.scaleAdjust;
            // Keeps the integer digits plus one for each placeholder after the point. For 1.25 in
            // "0.0" that is 1 + 2 - 1 = 2 digits, so "125" becomes "13". An exponent format shows
            // as many digits as it has placeholders, whatever the scale.
            n.RoundAt(s.scientific ? s.digitCount : n.scale + s.digitCount - s.decimalPos);
            if (n.IsZero()) {
                // A value that rounds to zero takes the zero section when there is one.
                const size_t zero = FindSection(format, 2);
                // The number is zero by now, so the next round takes the other branch and the
                // scaling is not applied twice. Without a zero section the first one is used, so
                // -0.4 in "0;(0)" gives "-0".
                if (zero != start) {
                    start = zero;
                    continue;
                }
            }
        } else {
            if (!n.floating) n.negative = false;
            n.scale = 0;
        }
        break;
    }

    // digPos counts integer places still to write (0 at the point, negative
    // after it); adjust is how many more (> 0) or fewer (< 0) integer digits
    // the number has than the section has placeholders.
    const int firstDigit = s.firstZero < s.decimalPos ? s.decimalPos - s.firstZero : 0;
    const int lastDigit = s.lastZero > s.decimalPos ? s.decimalPos - s.lastZero : 0;
    int digPos = s.scientific ? s.decimalPos : std::max(n.scale, s.decimalPos);
    int adjust = s.scientific ? 0 : n.scale - s.decimalPos;
    size_t next = 0;
    const auto more = [&] { return next < n.digits.size(); };
    std::string out;
    // Call this before digPos goes down, since it must still name the place being written: the
    // first digit of 1234 has digPos 4, and (4 - 1) % 3 is 0, so a separator follows it.
    const auto put = [&](char digit) {
        out += digit;
        if (s.grouping && culture.groupSize > 0 && digPos > 1 && (digPos - 1) % culture.groupSize == 0)
            out += culture.groupSeparator;
    };
    bool decimalWritten = false;
    bool scientific = s.scientific;

    size_t i = s.begin;
    while (i < s.end) {
        const char ch = format[i++];
        // Integer digits beyond the placeholders go out ahead of the first one: 123 in "00" writes
        // "1" here and leaves "23" for the two zeros. The point is included so that a format with
        // no integer placeholder still writes the whole part.
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            for (; adjust > 0; --adjust, --digPos) put(more() ? n.digits[next++] : '0');
        }
        switch (ch) {
            case '#':
            case '0': {
                char digit = 0;
                // The number has no digit for this place yet, so the placeholder writes a zero or
                // nothing: 5 in "00" gives "05", in "##" just "5".
                if (adjust < 0) {
                    ++adjust;
                    if (digPos <= firstDigit) digit = '0';
                } else if (more()) {
                    digit = n.digits[next++];
                } else if (digPos > lastDigit) {
                    // The digits carry no trailing zeros, so they can run out early: 1.5 in "0.00"
                    // needs its last zero from here.
                    digit = '0';
                }
                if (digit) put(digit);
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;  // repeated points are dropped
                // The point is written only if a digit follows it: 1 in "#.##" gives "1", not
                // "1.".
                if (lastDigit < 0 || (s.decimalPos < s.digitCount && more())) {
                    out += culture.decimalSeparator;
                    decimalWritten = true;
                }
                break;
            case '%':
                out += culture.percentSymbol;
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (i < s.end && format[i] != ch) out += format[i++];
                if (i < s.end) ++i;
                break;
            case '\\':
                if (i < s.end) {
                    const size_t len = CharLength(format, i);
                    out += format.substr(i, len);
                    i += len;
                }
                break;
            case 'E':
            case 'e': {
                bool plus = false;
                int minDigits = 0;
                if (!scientific) {
                    // Not an exponent (or not the first): copied as written.
                    out += ch;
                    if (i < s.end && (format[i] == '+' || format[i] == '-')) out += format[i++];
                    while (i < s.end && format[i] == '0') out += format[i++];
                    break;
                }
                if (i < s.end && format[i] == '0') {
                    minDigits = 1;
                } else if (i + 1 < s.end && (format[i] == '+' || format[i] == '-') && format[i + 1] == '0') {
                    plus = format[i] == '+';
                } else {
                    out += ch;
                    break;
                }
                // The first step passes a sign or a zero already counted above, so "E+00" and
                // "E00" both arrive at two digits.
                for (++i; i < s.end && format[i] == '0'; ++i) ++minDigits;
                // The exponent is what remains after the integer placeholders take their digits:
                // 1234 in "00E0" has scale 4 and two such placeholders, giving "12E2".
                out +=
                    ExponentText(n.IsZero() ? 0 : n.scale - s.decimalPos, ch, std::min(minDigits, 10), plus, culture);
                scientific = false;
                break;
            }
            default:
                if (format.substr(i - 1, PerMille.size()) == PerMille) {
                    out += culture.perMilleSymbol;
                    i += PerMille.size() - 1;
                } else {
                    out += ch;
                }
                break;
        }
    }

    // The first section carries the minus sign; a value below one that wrote
    // nothing gets none.
    if (n.negative && start == 0 && (n.scale != 0 || !out.empty())) out.insert(0, culture.negativeSign);
    return out;
}

}  // namespace Engine
