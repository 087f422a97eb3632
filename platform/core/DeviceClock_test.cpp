#include "platform/core/DeviceClock.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

TEST(DeviceClock, ManualSourceAndAdvanceMoveLocalAndUtc) {
    ManualClockSource src(FromDateParts(2026, 12, 27, 10, 0, 0));
    src.SetOffsetSeconds(3600);
    DeviceClock::Install(&src);
    DeviceClock::ResetOffset();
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
    for (const char* bad : {"", "12a", " 12", "99999999999999999999", "1.5"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(DeviceClock::ParseTicks(bad).has_value());
    }
}

}  // namespace
