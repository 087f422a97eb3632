/*
 * Checks the device clock, calendar conversions and tick arithmetic against fixed dates, with a
 * hand-moved source instead of the system clock. The source and offset are process-wide and the
 * source is not owned, so a test that installs a local one must reset the offset and install null
 * before it goes out of scope. The checks use EXPECT, which lets that cleanup run even after a
 * mismatch.
 */
#include "platform/core/DeviceClock.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Engine;

namespace {

TEST(DeviceClock, ManualSourceAndAdvanceMoveLocalAndUtc) {
    ManualClockSource src(FromDateParts(2026, 12, 27, 10, 0, 0));
    src.SetOffsetSeconds(3600);
    DeviceClock::Install(&src);
    DeviceClock::ResetOffset();
    // 10:00 UTC plus the source's 3600 seconds is 11:00 local.
    EXPECT_EQ(ToDateParts(DeviceClock::NowTicks()).hour, 11);
    DeviceClock::AdvanceSeconds(90);
    auto p = ToDateParts(DeviceClock::UtcNowTicks());
    EXPECT_EQ(p.minute, 1);
    EXPECT_EQ(p.second, 30);
    DeviceClock::ResetOffset();
    DeviceClock::Install(nullptr);
}

TEST(DeviceClock, CalendarConversionsMatchKnownTicks) {
    EXPECT_EQ(FromDateParts(1970, 1, 1), kUnixEpochTicks);
    EXPECT_EQ(FromDateParts(1, 1, 1), 0);
    auto p = ToDateParts(FromDateParts(2024, 2, 29, 23, 59, 58, 5));
    EXPECT_EQ(p.year, 2024);
    EXPECT_EQ(p.month, 2);
    EXPECT_EQ(p.day, 29);
    EXPECT_EQ(p.second, 58);
    EXPECT_EQ(p.millisecond, 5);
    // 31 days of January plus 29 of February.
    EXPECT_EQ(p.dayOfYear, 60);
    EXPECT_EQ(ToDateParts(FromDateParts(2026, 12, 27)).dayOfWeek, 0);  // a Sunday
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(1900, 2), 28);  // century years leap only every 400
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DaysInMonth(2023, 12), 31);
    EXPECT_EQ(DaysInMonth(2023, 13), 0);
    EXPECT_EQ(DaysInMonth(2023, 0), 0);
}

TEST(DeviceClock, TickTextsRoundTripAndBadTextsAreRefused) {
    EXPECT_EQ(DeviceClock::TicksText(638712345678901234), "638712345678901234");
    EXPECT_EQ(DeviceClock::ParseTicks("638712345678901234"), 638712345678901234);
    // The twenty nines are all digits but exceed int64_t; the other texts are empty or hold a
    // character that is not part of an integer.
    for (const char* bad : {"", "12a", " 12", "99999999999999999999", "1.5"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(DeviceClock::ParseTicks(bad).has_value());
    }
}

TEST(DeviceClock, JumpsAndTickArithmeticSaturateAtTheDateRange) {
    ManualClockSource src(FromDateParts(2026, 12, 27));
    DeviceClock::Install(&src);
    struct Case {
        const char* name;
        double seconds;
        int64_t utc;
    } cases[] = {
        {"past +9e11 s", 9.3e11, kMaxTicks},
        {"past 1e308 s", 1e308, kMaxTicks},
        {"infinity", std::numeric_limits<double>::infinity(), kMaxTicks},
        {"far back", -1e308, kMinTicks},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), FromDateParts(2026, 12, 27)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceClock::ResetOffset();
        DeviceClock::AdvanceSeconds(c.seconds);
        DeviceClock::AdvanceSeconds(c.seconds);  // twice: the offset itself must not overflow
        EXPECT_EQ(DeviceClock::UtcNowTicks(), c.utc);
        EXPECT_EQ(ToDateParts(DeviceClock::NowTicks()).year, ToDateParts(c.utc).year);
    }
    DeviceClock::ResetOffset();
    src.AdvanceSeconds(1e308);
    EXPECT_EQ(DeviceClock::UtcNowTicks(), kMaxTicks);
    // The source itself now sits at the last tick, so the offset of -1 second is taken from there.
    DeviceClock::AdvanceSeconds(-1);
    EXPECT_EQ(DeviceClock::UtcNowTicks(), kMaxTicks - kTicksPerSecond);
    DeviceClock::ResetOffset();
    DeviceClock::Install(nullptr);

    EXPECT_EQ(FromDateParts(10000, 1, 1), kMaxTicks);
    EXPECT_EQ(FromDateParts(0, 12, 31), kMinTicks);
    // Milliseconds are the finest field, so the last 9999 ticks of the range are added by hand.
    EXPECT_EQ(FromDateParts(9999, 12, 31, 23, 59, 59, 999) + 9999, kMaxTicks);
    EXPECT_EQ(ToDateParts(std::numeric_limits<int64_t>::max()).year, 9999);
    EXPECT_EQ(ToDateParts(-1).year, 1);
    EXPECT_EQ(AddTicks(kMaxTicks, std::numeric_limits<int64_t>::max()), kMaxTicks);
    // The sum overflows int64_t, and the negative second operand selects the lower end.
    EXPECT_EQ(AddSpans(std::numeric_limits<int64_t>::min(), -1), -kMaxTicks);
}

}  // namespace
