/*
 * Draws from a fixed seed to check the bounds of both Range overloads, then empty integer ranges
 * and repeatability after reseeding.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(Random, RangesFollowEngineBoundsAndSeedsReproduce) {
    Random::InitState(42);
    bool sawMin = false;
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawMin |= v == 0;
        float f = Random::Range(0.f, 1.f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
        ASSERT_GE(f, 0.f);
        ASSERT_LE(f, 1.f);
    }
    EXPECT_TRUE(sawMin);
    // Even spread over 0..1 would put about 20 of the 20000 draws within 0.001 of each end.
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    Random::InitState(7);
    int a = Random::Range(0, 1000000);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}
