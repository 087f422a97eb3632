/*
 * Checks ISO text for local times against a fake clock with a fixed offset, and checks that date
 * and span arithmetic stops at its limits. The fake clock is installed globally for the first test
 * only.
 */
#include "kit/DateTime.h"

#include "platform/core/DeviceClock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// A clock that moves on by one tick every time it is read, so code that reads
// it twice for one answer gets two different instants.
class CreepingClock final : public Engine::IClockSource {
public:
    // const in the interface, hence the mutable counter.
    int64_t UtcTicks() const override { return ++now_; }
    int64_t LocalOffsetTicks(int64_t) const override { return 3600 * Engine::kTicksPerSecond; }

private:
    mutable int64_t now_ = Engine::FromDateParts(2024, 3, 5, 8, 0, 0);
};

TEST(DateTime, LocalIsoTextCarriesTheWholeOffsetAndReadsBack) {
    CreepingClock clock;
    Engine::DeviceClock::Install(&clock);
    Engine::DeviceClock::ResetOffset();
    const DateTime local = DateTime::FromParts(2024, 3, 5, 9, 15, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(local.ToIso8601(), "2024-03-05T09:15:00+01:00");
    // The same instant written in UTC must come back as 09:15, shifted by the clock's one hour.
    auto back = DateTime::ParseIso8601("2024-03-05T08:15:00+00:00");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->ticks, local.ticks);
    // The clock lives on this test's stack, so the global pointer must be dropped before it goes.
    Engine::DeviceClock::Install(nullptr);
}

TEST(DateTime, AdditionsStopAtTheEndsOfTheDateRange) {
    const DateTime late = DateTime::FromParts(9999, 12, 31);
    EXPECT_EQ(late.AddDays(5).ticks, DateTime::kMaxTicks);
    EXPECT_EQ(late.AddTicks(INT64_MAX).ticks, DateTime::kMaxTicks);
    EXPECT_EQ(DateTime::MinValue().AddTicks(-1).ticks, 0);
    // Here FromSeconds turns the oversized value into a zero span, so the date does not move at
    // all.
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1e300).ticks, 0);
    EXPECT_EQ((TimeSpan{INT64_MAX} + TimeSpan{1}).ticks, DateTime::kMaxTicks);
    EXPECT_EQ((TimeSpan{0} - TimeSpan{INT64_MIN}).ticks, DateTime::kMaxTicks);
    EXPECT_EQ((DateTime::MinValue() - late).ticks, -late.ticks);
}

}  // namespace
