/*
 * Runs tables of texts through the parsers and compares each result with an optional, where an
 * empty one means the text must be refused. Floating results are compared exactly, without a
 * tolerance, since parsing has to give the nearest representable value. The integer table feeds
 * each text to both the 64-bit and the 32-bit reader, so one row covers acceptance and range.
 */
#include "platform/text/NumberParse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

using Engine::NumberCulture;
using Engine::NumberParse;

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(NumberParse, DoublesInvariantAndGerman) {
    const NumberCulture& inv = NumberCulture::Invariant();
    const NumberCulture& de = NumberCulture::German();
    struct Case {
        const char* text;
        const NumberCulture* culture;
        std::optional<double> value;
    };
    // The long row with exponent 99999999999999999999 pairs a tiny fraction with a huge exponent:
    // 20 zeros after the point cannot offset it, so the result is infinity. In the German rows
    // "1,2,3" fails because its first comma is already the decimal point, and "Infinity" fails
    // because that culture's symbol is another one.
    const Case cases[] = {
        {"1.5", &inv, 1.5},
        {"  -2.25\t", &inv, -2.25},
        {"+3", &inv, 3.0},
        {"1,234.5", &inv, 1234.5},
        {"1,2,3", &inv, 123.0},  // group separators are not checked for position
        {"1e3", &inv, 1000.0},
        {"1.5E-3", &inv, 0.0015},
        {"2e+2", &inv, 200.0},
        {".5", &inv, 0.5},
        {"5.", &inv, 5.0},
        {"0.1", &inv, 0.1},
        {"0.30000000000000004", &inv, 0.1 + 0.2},
        {"-0", &inv, -0.0},
        {"1e400", &inv, Inf},
        {"-1e400", &inv, -Inf},
        {"1e-400", &inv, 0.0},
        {"0.000000000000000000001e99999999999999999999", &inv, Inf},
        {"NaN", &inv, NaN},
        {" nan ", &inv, NaN},
        {"Infinity", &inv, Inf},
        {"-infinity", &inv, -Inf},
        {"\u221E", &inv, std::nullopt},
        {"", &inv, std::nullopt},
        {"   ", &inv, std::nullopt},
        {"abc", &inv, std::nullopt},
        {"1.2.3", &inv, std::nullopt},
        {"1e", &inv, std::nullopt},
        {"1e+", &inv, std::nullopt},
        {"--1", &inv, std::nullopt},
        {"1 2", &inv, std::nullopt},
        {",5", &inv, std::nullopt},
        {"0x10", &inv, std::nullopt},
        {"1.5f", &inv, std::nullopt},
        {"1,5", &de, 1.5},
        {"-0,25", &de, -0.25},
        {"1.234,5", &de, 1234.5},
        {"1.5", &de, 15.0},  // "." groups digits in de-DE
        {"1,5e2", &de, 150.0},
        {"\u221E", &de, Inf},
        {"-\u221E", &de, -Inf},
        {"1,2,3", &de, std::nullopt},
        {"Infinity", &de, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> got = NumberParse::ParseDouble(c.text, *c.culture);
        // An ASSERT, because the lines below read both optionals and reading an empty one is
        // undefined.
        ASSERT_EQ(got.has_value(), c.value.has_value());
        if (!got) continue;
        // NaN compares unequal even to itself, so it needs its own check.
        if (std::isnan(*c.value)) {
            EXPECT_TRUE(std::isnan(*got));
        } else {
            EXPECT_EQ(*got, *c.value);
            // 0.0 and -0.0 compare equal, so the sign bit is what tells the "-0" row from a plain
            // zero.
            EXPECT_EQ(std::signbit(*got), std::signbit(*c.value));
        }
    }
}

TEST(NumberParse, FloatsRoundOnceToFloat) {
    struct Case {
        const char* text;
        const NumberCulture* culture;
        std::optional<float> value;
    };
    // 16777217 lies midway between the floats 16777216 and 16777218 and goes to the even one. The
    // long text lies just above 1 + 2^-24; read as a double first it would become that exact
    // midpoint, and a second rounding would then give 1.0f.
    const Case cases[] = {
        {"0,1", &NumberCulture::German(), 0.1f},
        {"1,25", &NumberCulture::German(), 1.25f},
        {"16777217", &NumberCulture::Invariant(), 16777216.0f},
        {"3.4028235E+38", &NumberCulture::Invariant(), std::numeric_limits<float>::max()},
        {"1e39", &NumberCulture::Invariant(), std::numeric_limits<float>::infinity()},
        // Nearer the float above than below, though the double between them is a tie.
        {"1.00000005960464477539062500001", &NumberCulture::Invariant(), 1.00000012f},
        {"x", &NumberCulture::Invariant(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Compares whole optionals, so a refused text matches an empty value with no separate
        // branch. This works while no row expects NaN.
        EXPECT_EQ(NumberParse::ParseFloat(c.text, *c.culture), c.value);
    }
}

TEST(NumberParse, IntegersTakeSignAndDigitsOnly) {
    using Limits32 = std::numeric_limits<std::int32_t>;
    using Limits64 = std::numeric_limits<std::int64_t>;
    struct Case {
        const char* text;
        std::optional<std::int64_t> value;
        // False both for refused texts and for numbers that need more than 32 bits. A row marked
        // true must hold a value, since the loop below reads it.
        bool fitsInt32;
    };
    // The two rows around 2^63 differ by sign: 9223372036854775808 is refused, yet with a minus it
    // is the smallest int64_t. The row with many leading zeros shows that the limit applies to the
    // value and not to the number of digits.
    const Case cases[] = {
        {"42", 42, true},
        {" -7 ", -7, true},
        {"+0", 0, true},
        {"-0", 0, true},
        {"2147483647", Limits32::max(), true},
        {"-2147483648", Limits32::min(), true},
        {"2147483648", 2147483648LL, false},
        {"9223372036854775807", Limits64::max(), false},
        {"-9223372036854775808", Limits64::min(), false},
        {"9223372036854775808", std::nullopt, false},
        {"00000000000000000000042", 42, true},
        {"1,000", std::nullopt, false},
        {"1.0", std::nullopt, false},
        {"1e3", std::nullopt, false},
        {"", std::nullopt, false},
        {"-", std::nullopt, false},
        {"12a", std::nullopt, false},
        {"- 1", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumberParse::ParseInt64(c.text), c.value);
        const std::optional<std::int32_t> expected =
            c.fitsInt32 ? std::optional<std::int32_t>(static_cast<std::int32_t>(*c.value)) : std::nullopt;
        // Uses the German culture while the 64-bit call uses the default one; these texts must
        // read the same in both, and "1.0" stays refused although "." groups digits there.
        EXPECT_EQ(NumberParse::ParseInt(c.text, NumberCulture::German()), expected);
    }
}
