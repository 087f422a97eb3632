/*
 * Checks counting down and up by passing explicit steps to Update, so the results do not depend on
 * frame time.
 */
#include "shell/ui/Clock.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, CountdownShowsHoursMinutesSecondsAndGoesNegative) {
    Clock c;
    c.Start(90);
    // Start stores only the seconds; a zero step fills in the other fields.
    c.Update(0);
    EXPECT_EQ(c.Minute, 1);
    EXPECT_EQ(c.Second, 30);
    EXPECT_EQ(c.Display(), "00:01:30");
    // Leaves 0.5 s, which floors to zero.
    c.Update(89.5f);
    EXPECT_EQ(c.Display(), "00:00:00");
    c.Update(1.f);  // below zero until its owner stops it
    EXPECT_LT(c.StartTime, 0.f);
    EXPECT_EQ(c.Second, -1);
    EXPECT_EQ(c.Display(), "-01:-01:-01");
    c.Stop();
    c.Update(5.f);
    EXPECT_FLOAT_EQ(c.StartTime, -0.5f);
    c.Clear();
    EXPECT_EQ(c.Display(), "00:00:00");
    EXPECT_FALSE(c.IsRun);
}

TEST(Clock, CountingUpKeepsWholeHoursPastSixty) {
    Clock c;
    // This is 59:59:50; 20 s more makes 216010 s, or 60 hours and 10 s.
    c.StartTime = 215990;
    c.Start();
    c.Update(20);
    EXPECT_EQ(c.Hour, 60);
    EXPECT_EQ(c.Minute, 0);
    EXPECT_EQ(c.Second, 10);
    EXPECT_EQ(c.Display(), "60:00:10");
}

}  // namespace
