/*
 * Runs tables of doubles through the four rounding functions and checks each result exactly. The
 * first table sets the two 64-bit roundings side by side, the second sets rounding against
 * truncation in 32 bits, and both run on into values beyond the range and NaN.
 */
#include "platform/text/Rounding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

TEST(Rounding, HalfToEvenAndHalfAwayFromZeroSaturate) {
    using Limits = std::numeric_limits<std::int64_t>;
    struct Case {
        double value;
        std::int64_t even, away;
    };
    // Just below 0.5, adding 0.5 and taking the floor would give 1, because the sum rounds up to
    // 1.0. At 2^52 + 1 the same shortcut would land on the even number above.
    const Case cases[] = {
        {0.5, 0, 1},
        {1.5, 2, 2},
        {2.5, 2, 3},
        {-0.5, 0, -1},
        {-1.5, -2, -2},
        {-2.5, -2, -3},
        {2.4999999999999996, 2, 2},
        {2.5000000000000004, 3, 3},
        {0.49999999999999994, 0, 0},
        {2.5f, 2, 3},  // a float widens exactly
        {4503599627370497.0, 4503599627370497, 4503599627370497},
        {1e300, Limits::max(), Limits::max()},
        {-1e300, Limits::min(), Limits::min()},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0},
    };
    for (const Case& c : cases) {
        // The trace shows six decimals, so 2.4999999999999996 is reported as 2.500000.
        SCOPED_TRACE(std::to_string(c.value));
        EXPECT_EQ(Engine::RoundHalfToEven(c.value), c.even);
        EXPECT_EQ(Engine::RoundHalfAwayFromZero(c.value), c.away);
    }
}

TEST(Rounding, Int32ConversionsSaturateAndNaNIsZero) {
    using Limits = std::numeric_limits<std::int32_t>;
    struct Case {
        double value;
        std::int32_t rounded, truncated;
    };
    // 2147483647.5 rounds to 2^31 and saturates, while truncation reaches the same maximum without
    // saturating.
    const Case cases[] = {
        {2.5, 2, 2},
        {3.5, 4, 3},
        {-2.9, -3, -2},
        {2147483647.4, Limits::max(), Limits::max()},
        {2147483647.5, Limits::max(), Limits::max()},
        {-2147483648.5, Limits::min(), Limits::min()},
        {3e9, Limits::max(), Limits::max()},
        {-3e9, Limits::min(), Limits::min()},
        {std::numeric_limits<double>::infinity(), Limits::max(), Limits::max()},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value));
        EXPECT_EQ(Engine::RoundToInt32(c.value), c.rounded);
        EXPECT_EQ(Engine::SaturatingToInt32(c.value), c.truncated);
    }
}
