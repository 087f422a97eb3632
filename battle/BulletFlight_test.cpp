/*
 * Checks BulletFlight by plain arithmetic, without an engine runtime: distance under acceleration,
 * height and end of the arc, the zero-length line and re-aiming in flight. Each flight calls
 * Start, then gets its aimPoint, and its Advance results are compared with values worked out by
 * hand.
 */
#include "battle/BulletFlight.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(BulletFlight, AcceleratingFlightCoversThreePlusHalfTTimesT) {
    BulletFlight f;
    f.ballisticOffset = 0;
    f.Start({0, 0});
    // Far beyond the 8 units flown in two seconds, so neither the clamp nor arrival interferes.
    f.aimPoint = {100, 0};
    const float dt = 0.02f;
    for (int step = 1; step <= 100; ++step) {
        const BulletFlight::Step s = f.Advance(dt, 0.2f);
        if (step % 25 != 0) continue;
        const float t = static_cast<float>(step) * dt;
        SCOPED_TRACE(t);
        EXPECT_NEAR(s.position.x, (3 + 0.5f * t) * t, 1e-3f);
        EXPECT_FLOAT_EQ(s.position.y, 0);
        EXPECT_FALSE(s.arrived);
    }
}

TEST(BulletFlight, ArcPeaksHalfwayAtDistanceTimesOffsetAndLandsOnTheLine) {
    BulletFlight f;
    f.speed = 1;
    f.speedUpOverTime = 0;
    f.ballisticOffset = 0.5f;
    f.Start({0, 0});
    f.aimPoint = {10, 0};
    float peak = 0;
    int arrivedAt = 0;
    for (int step = 1; step <= 12 && !arrivedAt; ++step) {
        const BulletFlight::Step s = f.Advance(1, 0.2f);
        // Step 6 finds 5 of the 10 units left, so the sine is at its top there although x is
        // already 6.
        peak = std::max(peak, s.position.y);
        if (s.arrived) {
            arrivedAt = step;
            EXPECT_NEAR(s.position.y, 0, 1e-4f);
            EXPECT_FLOAT_EQ(s.position.x, 10);
        }
    }
    EXPECT_FLOAT_EQ(peak, 5);  // sin(pi/2) * 10 * 0.5
    EXPECT_EQ(arrivedAt, 11);  // arrival is judged on the distance left before the step
}

TEST(BulletFlight, ZeroDistanceArrivesAtOnceWithoutArcAndAimFollowsTheTarget) {
    BulletFlight still;
    still.Start({2, 3});
    still.aimPoint = {2, 3};
    const BulletFlight::Step s = still.Advance(0.02f, 0.2f);
    EXPECT_TRUE(s.arrived);
    EXPECT_FLOAT_EQ(s.position.x, 2);
    EXPECT_FLOAT_EQ(s.position.y, 3);

    // A moved aim point re-aims the line from the fixed origin; the angle
    // points along the travel.
    BulletFlight moving;
    moving.ballisticOffset = 0;
    moving.Start({0, 0});
    moving.aimPoint = {0, 10};
    const BulletFlight::Step up = moving.Advance(0.5f, 0.2f);
    EXPECT_NEAR(up.angle, 90, 1e-3f);
    moving.aimPoint = {10, 10};
    // Now counter is 1 and speed 3.5, so the point lies 3.5 units along the diagonal from the
    // origin, with x and y near 2.47. Continuing from the earlier point (0, 1.625) would leave
    // them unequal.
    const BulletFlight::Step diag = moving.Advance(0.5f, 0.2f);
    EXPECT_NEAR(diag.position.x, diag.position.y, 1e-4f);
}

}  // namespace
