/*
 * Checks float and double texts against exact strings, with rows close to both sides of the switch
 * between fixed and exponent form.
 */
#include "kit/FloatText.h"

#include <gtest/gtest.h>

#include <limits>

using WickerTools::FloatText;

namespace {

TEST(FloatTextTest, Floats) {
    struct Case {
        float value;
        const char* text;
    };
    // 0.0001 and 0.00001 lie on either side of the small limit. 16777216 stays fixed with eight
    // digits before the point, whereas 123456790 has nine places but only eight significant
    // digits.
    const Case cases[] = {
        {0.f, "0"},
        {-0.f, "-0"},
        {0.1f, "0.1"},
        {1.f / 3, "0.33333334"},
        {-2.5f, "-2.5"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {300000.f, "300000"},
        {3000000.f, "3000000"},
        {1e7f, "1E+07"},
        {1.5e7f, "1.5E+07"},
        {16777216.f, "16777216"},
        {123456790.f, "1.2345679E+08"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FloatText::Of(c.value), c.text);
    }
}

TEST(FloatTextTest, Doubles) {
    struct Case {
        double value;
        const char* text;
    };
    // 1e15 needs 16 places, over the limit of 15; 1234567890123456.8 also needs 16, but its 17
    // digits raise the limit.
    const Case cases[] = {
        {0.1, "0.1"},
        {1e7, "10000000"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1234567890123456.8, "1234567890123456.8"},
        {12345678901234567890.0, "1.2345678901234567E+19"},
        {1.5e-300, "1.5E-300"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FloatText::Of(c.value), c.text);
    }
}

}  // namespace
