/*
 * Checks the duration texts through a table of cases, then the rule for replacing the postfixes.
 */
#include "kit/TimerFormat.h"

#include <gtest/gtest.h>

using WickerTools::TimerFormat;

namespace {

class TimerFormatTest : public ::testing::Test {
protected:
    // The postfixes are static and outlive a test, so they are reset on both sides to keep one
    // test's texts out of the next.
    void SetUp() override { TimerFormat::ResetTimePostfixes(); }
    void TearDown() override { TimerFormat::ResetTimePostfixes(); }
};

TEST_F(TimerFormatTest, Texts) {
    struct Case {
        const char* what;
        // The pointer's type picks the overload taking seconds where a name has two.
        std::string (*format)(double);
        double seconds;
        const char* text;
    };
    // The inputs are built from unit sizes: 3725 is 3600 + 120 + 5, and 90061 is 86400 + 3600 + 60
    // + 1. The last two sit around a rounding edge: 59.9996 becomes 60.000 and rolls over to a
    // minute, while 59.9994 becomes 59.999 and stays at 59 seconds.
    const Case cases[] = {
        {"one digit, hours", TimerFormat::OneDigitTime, 3725, "1h"},
        {"one digit, days", TimerFormat::OneDigitTime, 200000, "2d"},
        {"one digit, zero", TimerFormat::OneDigitTime, 0, "0s"},
        {"zeroes free", TimerFormat::ShortTime_ZeroesFree, 3725, "1h 2m"},
        {"zeroes free, minutes", TimerFormat::ShortTime_ZeroesFree, 65, "1m 5s"},
        {"short", TimerFormat::ShortTime, 65, "01m 05s"},
        {"short, days", TimerFormat::ShortTime, 90061, "01d 01h"},
        {"short, 100 days", TimerFormat::ShortTime, 100 * 86400.0 + 3600, "100d 01h"},
        {"long", TimerFormat::LongTime, 90061, "01d 01h 01m 01s"},
        {"long without days", TimerFormat::LongTime, 65, "00h 01m 05s"},
        {"no locale, minutes", TimerFormat::TimeWithoutLocale, 65, "01:05"},
        {"no locale, hours", TimerFormat::TimeWithoutLocale, 3725, "01:02:05"},
        {"no locale, days", TimerFormat::TimeWithoutLocale, 90061, "01:01:01:01"},
        {"nearest millisecond", TimerFormat::ShortTime, 59.9996, "01m 00s"},
        {"just below the millisecond", TimerFormat::ShortTime, 59.9994, "00m 59s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.format(c.seconds), c.text);
    }
}

TEST_F(TimerFormatTest, PostfixesNeedMoreThanThreeTexts) {
    // Three texts change nothing; in the list of five below, the last is ignored.
    TimerFormat::SetTimePostfixes({"D", "H", "M"});
    EXPECT_EQ(TimerFormat::ShortTime(65), "01m 05s");
    TimerFormat::SetTimePostfixes({"D", "H", "M", "S", "ignored"});
    EXPECT_EQ(TimerFormat::ShortTime(65), "01M 05S");
    EXPECT_EQ(TimerFormat::OneDigitTime(3725), "1H");
}

}  // namespace
