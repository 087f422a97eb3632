/*
 * Reads numbers written in a culture's notation and returns an empty optional for text it refuses.
 * Floating text is trimmed, rewritten with plain signs and a "." point, and handed to
 * std::from_chars in the target type; text that cannot be rewritten is then compared with the
 * culture's symbols. Integers skip the rewriting and are built digit by digit against a limit, and
 * the 32-bit reader narrows the 64-bit result. The functions share no state, so calls do not
 * depend on each other.
 */
#include "platform/text/NumberParse.h"

#include "platform/text/AsciiCase.h"

#include <charconv>
#include <limits>
#include <string>

namespace Engine {
namespace {

// The range from tab to carriage return also covers line feed, vertical tab and form feed. Plain
// comparisons do not depend on the C locale and are defined for negative char values, which
// std::isspace does not accept.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view t) {
    while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
    while (!t.empty() && IsBlank(t.back())) t.remove_suffix(1);
    return t;
}

// An empty part never matches. Otherwise an empty group separator would match in Rewrite without
// moving forward, and its loop would not end. The position must not exceed the text's size, or
// substr throws.
bool StartsWith(std::string_view text, size_t at, const std::string& part) {
    return !part.empty() && text.substr(at, part.size()) == part;
}

// A floating-point text rewritten for std::from_chars ("-12.5e3"), along with
// whether its magnitude is at least 1 (what an out-of-range result tends to).
struct Plain {
    std::string text;
    bool large = false;
};

// Walks the text once, collecting digits and dropping group separators: in de-DE "-1.234,5"
// becomes "-1234.5". A leading plus is dropped too, since std::from_chars does not accept one.
// Expects text already trimmed, as a blank stops the walk and is refused.
std::optional<Plain> Rewrite(std::string_view text, const NumberCulture& c) {
    std::string sign, whole, fraction;
    size_t i = 0;
    if (StartsWith(text, 0, c.negativeSign)) {
        sign = "-";
        i = c.negativeSign.size();
    } else if (StartsWith(text, 0, c.positiveSign)) {
        i = c.positiveSign.size();
    }
    bool point = false;
    while (i < text.size()) {
        if (IsDigit(text[i])) {
            (point ? fraction : whole) += text[i++];
        } else if (!point && StartsWith(text, i, c.decimalSeparator)) {
            // From here on neither separator is accepted, so the second point of "1.2.3" ends the
            // loop and the text is refused. The decimal separator is tested first and wins if both
            // separators are the same.
            point = true;
            i += c.decimalSeparator.size();
        } else if (!point && !whole.empty() && StartsWith(text, i, c.groupSeparator)) {
            i += c.groupSeparator.size();
        } else {
            break;
        }
    }
    if (whole.empty() && fraction.empty()) return std::nullopt;
    std::string exponent;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // Looks ahead with j and moves i only once a digit is found. For "1e" or "1e+" i stays on
        // the letter, and the check for leftover text below refuses the whole input.
        size_t j = i + 1;
        std::string digits;
        if (StartsWith(text, j, c.negativeSign)) {
            digits = "-";
            j += c.negativeSign.size();
        } else if (StartsWith(text, j, c.positiveSign)) {
            j += c.positiveSign.size();
        }
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j])) digits += text[j++];
            exponent = "e" + digits;
            i = j;
        }
    }
    if (i != text.size()) return std::nullopt;

    Plain p;
    p.text = sign + (whole.empty() ? "0" : whole) + (fraction.empty() ? "" : "." + fraction) + exponent;
    // Decimal exponent of the first significant digit, roughly: enough to tell
    // an overflow from an underflow.
    const size_t first = whole.find_first_not_of('0');
    // Counts whole digits from the first nonzero one, or else takes minus the zeros after the
    // point: 123.4 gives 3, 0.5 gives 0 and 0.001 gives -2. A result above 0 after adding the
    // exponent means at least 1.
    long long position = first != std::string::npos ? static_cast<long long>(whole.size() - first)
                                                    : -static_cast<long long>(fraction.find_first_not_of('0'));
    if (!exponent.empty()) {
        const bool minus = exponent[1] == '-';
        long long e = 0;
        // Stopping once e reaches a million keeps it from overflowing on very long exponents; the
        // last step can reach 9,999,999 at most.
        for (size_t k = minus ? 2 : 1; k < exponent.size() && e < 1'000'000; ++k) e = e * 10 + (exponent[k] - '0');
        position += minus ? -e : e;
    }
    p.large = position > 0;
    return p;
}

// Runs after Rewrite has refused the text. NaN is accepted with either sign and infinity with an
// optional plus, but negative infinity must match its own symbol as a whole.
std::optional<double> Symbol(std::string_view text, const NumberCulture& c) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    if (EqualsIgnoringAsciiCase(text, c.positiveInfinitySymbol) ||
        EqualsIgnoringAsciiCase(text, c.positiveSign + c.positiveInfinitySymbol))
        return inf;
    if (EqualsIgnoringAsciiCase(text, c.negativeInfinitySymbol)) return -inf;
    if (EqualsIgnoringAsciiCase(text, c.nanSymbol) || EqualsIgnoringAsciiCase(text, c.positiveSign + c.nanSymbol) ||
        EqualsIgnoringAsciiCase(text, c.negativeSign + c.nanSymbol))
        return std::numeric_limits<double>::quiet_NaN();
    return std::nullopt;
}

// Converts directly to T, so a float is rounded once. Going through double could round twice and
// land on the neighbouring float.
template <class T>
std::optional<T> ParseFloating(std::string_view text, const NumberCulture& c) {
    text = TrimBlanks(text);
    const std::optional<Plain> plain = Rewrite(text, c);
    if (!plain) {
        if (const std::optional<double> symbol = Symbol(text, c)) return static_cast<T>(*symbol);
        return std::nullopt;
    }
    const std::string& s = plain->text;
    T value = 0;
    const std::from_chars_result r = std::from_chars(s.data(), s.data() + s.size(), value);
    // The same error code reports overflow and underflow and leaves value untouched, so large
    // decides: 1e400 becomes infinity and 1e-400 becomes zero. The sign is applied afterwards,
    // which makes -1e-400 a negative zero.
    if (r.ec == std::errc::result_out_of_range) {
        value = plain->large ? std::numeric_limits<T>::infinity() : T(0);
        return s[0] == '-' ? -value : value;
    }
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> NumberParse::ParseDouble(std::string_view text, const NumberCulture& culture) {
    return ParseFloating<double>(text, culture);
}

std::optional<float> NumberParse::ParseFloat(std::string_view text, const NumberCulture& culture) {
    return ParseFloating<float>(text, culture);
}

std::optional<std::int64_t> NumberParse::ParseInt64(std::string_view text, const NumberCulture& culture) {
    text = TrimBlanks(text);
    bool negative = false;
    size_t i = 0;
    if (StartsWith(text, 0, culture.negativeSign)) {
        negative = true;
        i = culture.negativeSign.size();
    } else if (StartsWith(text, 0, culture.positiveSign)) {
        i = culture.positiveSign.size();
    }
    if (i == text.size()) return std::nullopt;
    // The negative side reaches one further: 2^63 against 2^63 - 1.
    const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i])) return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(text[i] - '0');
        // Tested before multiplying, so the product cannot wrap. After 922337203685477580, a
        // positive number may still take 7, where the bound is that same value, but 8 lowers the
        // bound to 922337203685477579 and is refused.
        if (magnitude > (limit - digit) / 10) return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    // Negates while still unsigned, because a magnitude of 2^63 has no positive int64_t
    // counterpart.
    return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

// Syntax is left to ParseInt64; a well-formed number outside 32 bits gives nothing rather than a
// cut-off value.
std::optional<std::int32_t> NumberParse::ParseInt(std::string_view text, const NumberCulture& culture) {
    const std::optional<std::int64_t> value = ParseInt64(text, culture);
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

}  // namespace Engine
