/*
 * Checks each easing curve at its ends, at the middle and beyond the range, and looks its name up,
 * all from one table. Two further tests cover the symmetry of in-out curves and an unknown name.
 */
#include "platform/anim/Easing.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

struct Case {
    Ease ease;
    const char* name;
    // Expected result for t = 0.5.
    float atHalf;
};

class EasingTable : public ::testing::TestWithParam<Case> {};

TEST_P(EasingTable, EndsAreFixedAndMiddleMatchesTheCurve) {
    const Case& c = GetParam();
    EXPECT_FLOAT_EQ(Evaluate(c.ease, 0.f), 0.f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f);
    EXPECT_FLOAT_EQ(Evaluate(c.ease, 1.f), 1.f);
    // Outside 0..1 the progress is clamped.
    EXPECT_FLOAT_EQ(Evaluate(c.ease, -0.5f), 0.f);
    EXPECT_FLOAT_EQ(Evaluate(c.ease, 2.f), 1.f);
    Ease parsed{};
    ASSERT_TRUE(TryParseEase(c.name, parsed));
    EXPECT_EQ(parsed, c.ease);
}

// The middle values follow from the formulas: InCirc is 1 - sqrt(0.75) = 0.1339746, its Out form
// is 1 minus that, and in-out curves meet at 0.5. The last argument names each test after its
// curve, so names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    AllCurves, EasingTable,
    ::testing::Values(Case{Ease::Default, "Default", 0.75f}, Case{Ease::Linear, "Linear", 0.5f},
                      Case{Ease::InQuad, "InQuad", 0.25f}, Case{Ease::OutQuad, "OutQuad", 0.75f},
                      Case{Ease::InOutQuad, "InOutQuad", 0.5f}, Case{Ease::InCubic, "InCubic", 0.125f},
                      Case{Ease::OutCubic, "OutCubic", 0.875f}, Case{Ease::InOutCubic, "InOutCubic", 0.5f},
                      Case{Ease::InQuart, "InQuart", 0.0625f}, Case{Ease::OutQuart, "OutQuart", 0.9375f},
                      Case{Ease::InOutQuart, "InOutQuart", 0.5f}, Case{Ease::InCirc, "InCirc", 0.1339746f},
                      Case{Ease::OutCirc, "OutCirc", 0.8660254f}, Case{Ease::InOutCirc, "InOutCirc", 0.5f},
                      Case{Ease::InBack, "InBack", -0.0876975f}, Case{Ease::OutBack, "OutBack", 1.0876975f},
                      Case{Ease::InOutBack, "InOutBack", 0.5f}, Case{Ease::InSine, "InSine", 0.2928932f},
                      Case{Ease::OutSine, "OutSine", 0.7071068f}, Case{Ease::InOutSine, "InOutSine", 0.5f}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Easing, InOutCurvesAreSymmetric) {
    for (Ease e : {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutCirc, Ease::InOutBack}) {
        SCOPED_TRACE(static_cast<int>(e));
        // Each t lies below 0.5 and its partner above, so both halves are compared: InOutQuad
        // gives 0.125 at 0.25 and 0.875 at 0.75.
        for (float t : {0.1f, 0.25f, 0.4f}) EXPECT_NEAR(Evaluate(e, t) + Evaluate(e, 1 - t), 1.f, 1e-5f);
    }
}

TEST(Easing, UnknownNameIsRejected) {
    // Starts from a value other than the first enumerator, so a stray reset would be noticed.
    Ease e = Ease::Linear;
    EXPECT_FALSE(TryParseEase("OutBounce", e));
    EXPECT_EQ(e, Ease::Linear);
}

}  // namespace
