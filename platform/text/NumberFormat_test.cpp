/*
 * Compares number text with the strings .NET gives, one table per topic: shortest text, standard
 * formats on integers, standard formats on floating values, symbols for NaN and infinity,
 * cultures, and bad formats. The formatting calls sit inside the table initialisers, so they have
 * already run when a table reaches its checks. That order matters in the last test, which also
 * counts log messages and therefore creates its capture before its table. Rows were picked at the
 * points where a rule changes its answer, so a changed row usually means a changed rule.
 */
#include "platform/text/NumberFormat.h"

#include "platform/core/Log.h"
#include "tests/support/TextRows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using Engine::NumberCulture;
using Engine::NumberFormat;

namespace {

// A row: the text the code produced and the text .NET produces.
using Testing::CheckRows;

// The suffix of the argument picks the overload: F(0.1) takes the double path and F(0.1f) the
// float path. Without the float overload 0.1f would widen to double and print 0.10000000149011612.
// An int argument would be ambiguous between the two, so integer rows call ToString directly.
std::string F(double v, const char* format = "") { return NumberFormat::ToString(v, format); }
std::string F(float v, const char* format = "") { return NumberFormat::ToString(v, format); }

const NumberCulture& German() { return NumberCulture::German(); }

}  // namespace

// Pairs of rows stand on both sides of the exponent limit. 1E+15 has one digit and its point 16
// places along, past 15, so it gets an exponent. 1234567890123456.8 also has its point after 16
// places, but its 17 digits raise the limit to 17 and it stays fixed. 123456789012345680 has 17
// significant digits and 18 places, so it switches again.
TEST(NumberFormat, ShortestRoundTripTextSwitchesToExponentPastFifteenPlacesOrBelowTenThousandth) {
    CheckRows({
        {F(0.0), "0"},
        {F(-0.0), "-0"},
        {F(0.1), "0.1"},
        {F(0.1 + 0.2), "0.30000000000000004"},
        {F(1.0 / 3), "0.3333333333333333"},
        {F(-60.0), "-60"},
        {F(3.141592653589793), "3.141592653589793"},
        {F(123456789012345.0), "123456789012345"},
        {F(1e15), "1E+15"},
        {F(1234567890123456.8), "1234567890123456.8"},
        {F(1e17), "1E+17"},
        {F(123456789012345680.0), "1.2345678901234568E+17"},
        {F(12345678901234567.0), "12345678901234568"},
        {F(0.0001), "0.0001"},
        {F(0.00001), "1E-05"},
        {F(-1.5e-5), "-1.5E-05"},
        {F(std::numeric_limits<double>::max()), "1.7976931348623157E+308"},
        {F(std::numeric_limits<double>::denorm_min()), "5E-324"},
        {F(1e20, "R"), "1E+20"},
        {F(1e20, "r"), "1e+20"},
        {F(0.1, "G0"), "0.1"},
        {F(1.5e-300), "1.5E-300"},
        // float: its own shortest digits, fixed up to seven places (or its digit count).
        {F(0.1f), "0.1"},
        {F(-0.0f), "-0"},
        {F(1.0f / 3), "0.33333334"},
        {F(16777216.0f), "16777216"},
        {F(123456789.0f), "1.2345679E+08"},
        {F(3000000.f), "3000000"},
        {F(1e7f), "1E+07"},
        {F(1.5e7f), "1.5E+07"},
        {F(1e9f), "1E+09"},
        {F(0.00001f), "1E-05"},
        {F(std::numeric_limits<float>::max()), "3.4028235E+38"},
        {F(std::numeric_limits<float>::denorm_min()), "1E-45"},
        {F(1.1f, "R"), "1.1"},
    });
}

// The three rows of -1 with "X" differ in argument type alone: int gives eight digits, int64_t
// sixteen and int8_t two. In "D5" the precision counts digits and not the sign, hence -00042. G
// switches to an exponent once the number has more digits than the precision: 12345 fits G10 but
// not G3. The int64_t minimum has a magnitude of 2^63, which no int64_t can hold, so it checks
// that the magnitude is kept unsigned.
TEST(NumberFormat, StandardFormatsOfIntegers) {
    CheckRows({
        {NumberFormat::ToString(42, "D5"), "00042"},
        {NumberFormat::ToString(-42, "D5"), "-00042"},
        {NumberFormat::ToString(0, "D2"), "00"},
        {NumberFormat::ToString(123, "d1"), "123"},
        {NumberFormat::ToString(1234567, "N0"), "1,234,567"},
        {NumberFormat::ToString(1234, "N"), "1,234.00"},
        {NumberFormat::ToString(-1234, "N1"), "-1,234.0"},
        {NumberFormat::ToString(123, "N0"), "123"},
        {NumberFormat::ToString(1234, "F"), "1234.00"},
        {NumberFormat::ToString(5, "F0"), "5"},
        {NumberFormat::ToString(255, "X"), "FF"},
        {NumberFormat::ToString(255, "x4"), "00ff"},
        {NumberFormat::ToString(-1, "X"), "FFFFFFFF"},
        {NumberFormat::ToString(std::int64_t{-1}, "X"), "FFFFFFFFFFFFFFFF"},
        {NumberFormat::ToString(std::int8_t{-1}, "X"), "FF"},
        {NumberFormat::ToString(12345, "G"), "12345"},
        {NumberFormat::ToString(12345, "G10"), "12345"},
        {NumberFormat::ToString(12345, "G3"), "1.23E+04"},
        {NumberFormat::ToString(12350, "G3"), "1.24E+04"},  // integer digits round half up
        {NumberFormat::ToString(12345, "g2"), "1.2e+04"},
        {NumberFormat::ToString(12345, "E2"), "1.23E+004"},
        {NumberFormat::ToString(-12350, "E2"), "-1.24E+004"},
        {NumberFormat::ToString(0, "E"), "0.000000E+000"},
        {NumberFormat::ToString(1, "P"), "100.00 %"},
        {NumberFormat::ToString(-1, "P0"), "-100 %"},
        {NumberFormat::ToString(0, "P0"), "0 %"},
        {NumberFormat::ToString(std::numeric_limits<std::int64_t>::min(), "N0"), "-9,223,372,036,854,775,808"},
        {NumberFormat::ToString(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
        {NumberFormat::ToString(-7), "-7"},
    });
}

// Values such as 2.5, 0.125 and 0.375 are exact in binary, so they are true ties and go to the
// even digit: 0.12 but 0.38. 2.675 is stored slightly below the tie and goes down to 2.67. The
// percent rows scale before they round: 0.125 becomes 12.5 and then 12. Doubles near
// 123456789012345678 are 16 apart and the nearest is 123456789012345680, which is why "F1" prints
// that number.
TEST(NumberFormat, StandardFormatsOfFloatingValuesRoundTheExactValueHalfToEven) {
    CheckRows({
        {F(2.5, "F0"), "2"},
        {F(3.5, "F0"), "4"},
        {F(-2.5, "F0"), "-2"},
        {F(0.125, "F2"), "0.12"},
        {F(0.375, "F2"), "0.38"},
        {F(1.005, "F2"), "1.00"},  // 1.00499999999999989...
        {F(2.675, "F2"), "2.67"},
        {F(1.5, "F"), "1.50"},
        {F(-0.001, "F2"), "-0.00"},
        {F(-0.0, "F1"), "-0.0"},
        {F(1e20, "F0"), "100000000000000000000"},
        {F(1e-10, "F3"), "0.000"},
        {F(123456789012345678.0, "F1"), "123456789012345680.0"},
        {F(1234.5678, "N2"), "1,234.57"},
        {F(1234567.891, "N"), "1,234,567.89"},
        {F(-999.995, "N2"), "-1,000.00"},  // -999.99500000000000454...
        {F(999.9999, "N2"), "1,000.00"},
        {F(0.5, "P"), "50.00 %"},
        {F(0.12345, "P1"), "12.3 %"},
        {F(0.125, "P0"), "12 %"},
        {F(-0.5, "P0"), "-50 %"},
        {F(1234.5678, "E2"), "1.23E+003"},
        {F(1234.5678, "e"), "1.234568e+003"},
        {F(0.0, "E2"), "0.00E+000"},
        {F(-0.000123, "E1"), "-1.2E-004"},
        {F(1234.5678, "G5"), "1234.6"},
        {F(12.5, "G2"), "12"},
        {F(13.5, "G2"), "14"},
        {F(123456.0, "G3"), "1.23E+05"},
        {F(100.0, "G2"), "1E+02"},
        {F(0.000012345, "G3"), "1.23E-05"},
        {F(0.1, "G17"), "0.10000000000000001"},
        {F(0.1f, "F10"), "0.1000000015"},
        {F(2.5f, "F0"), "2"},
        {F(1234.5f, "N1"), "1,234.5"},
    });
}

// The symbol has to win before the format is judged: "Q" is a bad format for a finite value, yet
// NaN still gives its symbol. The -nan row sets the sign bit and expects no minus sign, while
// negative infinity keeps its own.
TEST(NumberFormat, NaNAndInfinityAreTheCultureSymbolsWhateverTheFormat) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    CheckRows({
        {F(nan), "NaN"},
        {F(-nan), "NaN"},
        {F(inf), "Infinity"},
        {F(-inf), "-Infinity"},
        {F(inf, "F2"), "Infinity"},
        {F(-inf, "#,##0.00"), "-Infinity"},
        {F(nan, "Q"), "NaN"},
        {F(std::numeric_limits<float>::infinity()), "Infinity"},
        {NumberFormat::ToString(inf, "", German()), "\u221E"},
        {NumberFormat::ToString(-inf, "N2", German()), "-\u221E"},
        {NumberFormat::ToString(nan, "", German()), "NaN"},
    });
}

TEST(NumberFormat, GermanAndCustomCultures) {
    // This is a copy, so the changes below leave the shared invariant culture as it was for the
    // other tests.
    NumberCulture money = NumberCulture::Invariant();  // "." for both separators, no decimals
    money.groupSeparator = ".";
    // "N" without a precision takes its decimal count from here, so 1234567 prints as 1.234.567
    // with no decimal part. An explicit custom format is not bound by it: "0.0" still prints one
    // decimal of 1.25f, and the tie goes up to 1.3.
    money.numberDecimalDigits = 0;
    CheckRows({
        {NumberFormat::ToString(1234.5, "N2", German()), "1.234,50"},
        {NumberFormat::ToString(1234567, "N0", German()), "1.234.567"},
        {NumberFormat::ToString(0.5, "F1", German()), "0,5"},
        {NumberFormat::ToString(0.1, "", German()), "0,1"},
        {NumberFormat::ToString(-1.5e-7, "", German()), "-1,5E-07"},
        {NumberFormat::ToString(0.5, "P0", German()), "50 %"},
        {NumberFormat::ToString(1.5, "0.00", German()), "1,50"},
        {NumberFormat::ToString(1234.5, "#,##0.0", German()), "1.234,5"},
        {NumberFormat::ToString(1234567, "N", money), "1.234.567"},
        {NumberFormat::ToString(1.25f, "0.0", money), "1.3"},
    });
}

TEST(NumberFormat, BadFormatsLogAndGiveTheGeneralText) {
    struct Bad {
        std::string text;
        const char* expected;
        const char* format;
    };
    // Must exist before the table below, because the errors are logged while its rows are being
    // built.
    Engine::LogCapture log;
    const std::vector<Bad> cases{
        {NumberFormat::ToString(5, "R"), "5", "R"},
        {NumberFormat::ToString(5, "Q"), "5", "Q"},
        {NumberFormat::ToString(5, "C"), "5", "C"},
        {NumberFormat::ToString(5, "F100"), "5", "F100"},
        {F(1.5, "D"), "1.5", "D"},
        {F(1.5, "X2"), "1.5", "X2"},
        {F(1.5f, "Z"), "1.5", "Z"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(c.text, c.expected);
        // Expects exactly one message, which works because each row uses a different format. A
        // second row with the same format would make the count 2 and fail both.
        EXPECT_EQ(log.Count(Engine::LogLevel::Error, std::string("Bad number format \"") + c.format + "\""), 1);
    }
    // Comes before the final total on purpose: if TryFormat logged, that total would exceed the
    // number of rows.
    EXPECT_FALSE(NumberFormat::TryFormat(1.5, "D", NumberCulture::Invariant()));
    // A letter with anything but digits after it is a custom format: copied.
    EXPECT_EQ(NumberFormat::ToString(5, "QQ"), "QQ");
    EXPECT_EQ(NumberFormat::ToString(5, "F2x"), "F2x");
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), static_cast<int>(cases.size()));
}
