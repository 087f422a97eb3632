/*
 * Pins custom number formats to the text .NET gives, in tables of produced and expected text. The
 * rows go through NumberFormat::ToString, so they also cover how many digits a double, a float or
 * an integer starts from before the layout begins. The tests are grouped by rounding, scaling,
 * literal text and sections.
 */
#include "platform/text/CustomNumberFormat.h"

#include "platform/text/NumberFormat.h"
#include "tests/support/TextRows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using Engine::NumberFormat;

namespace {

// A row: the text the code produced and the text .NET produces.
using Testing::CheckRows;

// The two overloads keep float and double apart, because the same format starts from 7 digits for
// one and 15 for the other.
std::string F(double v, const char* format) { return NumberFormat::ToString(v, format); }
std::string F(float v, const char* format) { return NumberFormat::ToString(v, format); }
std::string I(std::int64_t v, const char* format) { return NumberFormat::ToString(v, format); }

}  // namespace

// Rounding works on the shortened decimal digits, not on the binary value. 0.15f becomes "15" at
// seven digits, and one decimal rounds it up to "0.2". Places past the kept digits are filled with
// zeros, as in 16777220.
TEST(CustomNumberFormat, PlaceholdersRoundHalfAwayFromZeroOnFifteenDigits) {
    CheckRows({
        {F(5.0, "00"), "05"},
        {F(123.0, "00"), "123"},
        {F(1.5, "0.0"), "1.5"},
        {F(1.25, "0.0"), "1.3"},  // an exact half; "F1" gives "1.2"
        {F(2.5, "0"), "3"},
        {F(-2.5, "0"), "-3"},
        {F(0.5, "0"), "1"},
        {F(1.005, "0.00"), "1.01"},  // 1.00500000000000 at 15 digits
        {F(2.675, "0.00"), "2.68"},
        {F(0.45, "#.#"), ".5"},
        {F(0.0, "#"), ""},
        {F(0.0, "0.##"), "0"},
        {F(1.2, "0.##"), "1.2"},
        {F(1.0, "#.##"), "1"},
        {F(0.0, "#.00"), ".00"},
        {F(1.5, "0..0"), "1.5"},
        {F(123456789012345678.0, "0"), "123456789012346000"},
        {I(123456789012345678, "0"), "123456789012345678"},
        // float starts from seven digits
        {F(0.1f, "0.000000000"), "0.100000000"},
        {F(1.25f, "0.0"), "1.3"},
        {F(0.15f, "0.0"), "0.2"},
        {F(16777216.0f, "0"), "16777220"},
    });
}

TEST(CustomNumberFormat, GroupingScalingAndPercent) {
    CheckRows({
        {F(1234567.891, "#,##0.00"), "1,234,567.89"},
        {I(1234, "#,#"), "1,234"},
        {I(123, "#,##0"), "123"},
        {I(0, "#,##0"), "0"},
        {I(1234567, "#,##0.00"), "1,234,567.00"},
        {I(-1234567, "0,0"), "-1,234,567"},
        {I(1234567, "#,##0,"), "1,235"},
        {I(1234567, "0,,"), "1"},
        {I(2500000, "0,,"), "3"},
        {F(1500000.0, "0,,.0"), "1.5"},
        {I(1234567890, "#,##0,,"), "1,235"},
        {F(0.256, "0%"), "26%"},
        {F(0.256, "0.0 %"), "25.6 %"},
        {F(0.0256, "0\u2030"), "26\u2030"},
        {I(5, "0\\%"), "5%"},
    });
}

// An E makes an exponent only with a zero after it or its sign, so "0E" and "0 E+x" keep it as
// text. 0.00012345 in "0.0e0" keeps the digits 12 and gets exponent -3 - 1 = -4.
TEST(CustomNumberFormat, LiteralsEscapesAndExponents) {
    CheckRows({
        {I(5, "'#'0"), "#5"},
        {I(5, "\"val: \"0"), "val: 5"},
        {I(5, "\\#0"), "#5"},
        {I(5, "0 'pts'"), "5 pts"},
        {I(5, "0 '"), "5 "},  // an open quote runs to the end
        {I(5, "x\\"), "x"},
        {I(5, "\\\u00e9#"), "\u00e95"},
        {I(-5, "'$'0"), "-$5"},
        {I(123, "abc"), "abc"},
        {I(12345, "0.00E+00"), "1.23E+04"},
        {F(0.00012345, "0.0e0"), "1.2e-4"},
        {I(12345, "0.0E-00"), "1.2E04"},
        {I(0, "0.0E+0"), "0.0E+0"},
        {I(1234, "00E0"), "12E2"},
        {I(5, "0E"), "5E"},
        {I(5, "0 E+x"), "5 E+x"},
    });
}

// The section is chosen by sign first and again if rounding leaves zero. In "0," the value -4 is
// scaled to -0.004 and becomes zero, so the sign depends on whether it came from a double or an
// integer.
TEST(CustomNumberFormat, SectionsAndNegativeZero) {
    CheckRows({
        {I(5, "0;(0)"), "5"},
        {I(-5, "0;(0)"), "(5)"},
        {I(0, "0;(0);zero"), "zero"},
        {F(-0.4, "0;(0);zero"), "zero"},  // rounds to zero: the zero section
        {F(0.4, "0.0;(0.0);zero"), "0.4"},
        {I(-5, "0;"), "-5"},  // an empty section falls back to the first, which signs
        {I(0, "0;(0);"), "0"},
        {I(-5, "'a;b'0;'c'0"), "c5"},
        {F(-1234.5, "#,##0.00;(#,##0.00)"), "(1,234.50)"},
        // A floating value keeps the sign of a negative that rounds to zero; an integer does not.
        {F(-0.0, "0.00"), "-0.00"},
        {F(-0.001, "0.00"), "-0.00"},
        {F(-0.001, "#.##"), ""},
        {F(-4.0, "0,"), "-0"},
        {I(-4, "0,"), "0"},
        {F(-0.4, "0;(0)"), "-0"},
    });
}
