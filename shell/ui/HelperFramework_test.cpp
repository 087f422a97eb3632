/*
 * Checks the weighted draw from three sides: the index picked for given weights and a given
 * number, the use of an installed generator, and the reseeding of the default one. The generator
 * is shared by the whole process, so a test that installs its own takes it out again. The last
 * test covers both forms of the alpha helper.
 */
#include "shell/ui/HelperFramework.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Entry : IRandom {
    int chance;
    explicit Entry(int c) : chance(c) {}
    int Chance() const override { return chance; }
};

struct PickCase {
    std::vector<float> weights;
    double r;
    int pick;
};

TEST(RandomByChance, PicksByCumulativeWeight) {
    // For weights 2, 3, 5 the sum is 10: a draw of 0.25 gives 2.5, which passes the 2 and leaves
    // 0.5 inside the 3, index 1. A draw of 0.5 gives 5, which uses up 2 and 3 exactly and falls to
    // index 2. The draws at or next to 1 check the clamp below the sum.
    const PickCase cases[] = {
        {{1, 1}, 0.4999, 0}, {{1, 1}, 0.5, 1}, {{0, 5, 0}, 0.0, 1},       {{0, 5, 0}, 0.99999, 1},
        {{0, 0, 0}, 0.7, 0}, {{7}, 0.3, 0},    {{3, 0}, 0.9999999999, 0}, {{2, 3, 5}, 0.25, 1},
        {{2, 3, 5}, 0.5, 2}, {{5, 0}, 1.0, 0}, {{0, 4, 0}, 1.0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r);
        EXPECT_EQ(HelperFramework::PickIndex(c.weights, c.r), c.pick);
    }
}

TEST(RandomByChance, DrawsOneNumberPerCallFromTheInstalledGenerator) {
    std::vector<double> draws{0.1, 0.6, 0.9};
    size_t next = 0;
    int calls = 0;
    HelperFramework::SetGenerator([&] {
        ++calls;
        return draws[next++ % draws.size()];
    });
    Entry a(1), b(1), c(2);
    // The weights sum to 4, so 0.1 becomes 0.4 and picks a, while 0.6 and 0.9 become 2.4 and 3.6,
    // both past the first two entries.
    std::vector<const Entry*> list{&a, &b, &c};
    EXPECT_EQ(HelperFramework::RandomByChance(list), &a);
    EXPECT_EQ(HelperFramework::RandomByChance(list), &c);
    EXPECT_EQ(HelperFramework::RandomByChance(list), &c);
    EXPECT_EQ(calls, 3);
    // The installed lambda holds references to this test's locals, so it must go before they do.
    HelperFramework::SetGenerator(nullptr);
}

TEST(RandomByChance, TheDefaultGeneratorFollowsTheEngineSeed) {
    auto drawsAfterSeed = [](uint32_t seed) {
        Engine::Random::InitState(seed);
        // Clears the seeded flag, so the next draw takes a fresh seed from the engine instead of
        // continuing the previous sequence.
        HelperFramework::SetGenerator(nullptr);
        std::vector<double> out;
        for (int i = 0; i < 4; ++i) out.push_back(HelperFramework::NextDouble());
        return out;
    };
    const std::vector<double> first = drawsAfterSeed(7);
    EXPECT_EQ(drawsAfterSeed(7), first);
    EXPECT_NE(drawsAfterSeed(8), first);
    for (double r : first) {
        EXPECT_GE(r, 0.0);
        EXPECT_LT(r, 1.0);
    }
}

TEST(HelperFrameworkAlpha, ReplacesOnlyTheAlpha) {
    Engine::Color c{0.2f, 0.4f, 0.6f, 1};
    EXPECT_EQ(HelperFramework::SetAlpha(c, 0.4f), (Engine::Color{0.2f, 0.4f, 0.6f, 0.4f}));
    Engine::Runtime rt;
    auto* img = Engine::GameObject::Create("i")->AddComponent<Engine::Image>();
    HelperFramework::SetAlpha(img, 0.4f);
    EXPECT_EQ(img->color(), (Engine::Color{1, 1, 1, 0.4f}));
    HelperFramework::SetAlpha(static_cast<Engine::Image*>(nullptr), 1.f);
}

}  // namespace
