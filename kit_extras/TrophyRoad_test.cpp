/*
 * Drives a trophy road from a fresh start through progress, claiming and reloading, then checks
 * the curve maths and the stats store with its rounding. Roads are built on the fixture's config
 * and save under its key, so a reload inside a test sees what the earlier steps left. A log
 * capture has to exist before the failing calls whose messages it checks.
 */
#include "kit_extras/TrophyRoad.h"

#include "kit/Persistence.h"
#include "kit_extras/ExtrasTestScene.h"
#include "kit_extras/Stats.h"

#include <cmath>

using namespace WickerTools;
using Engine::LogCapture;
using Engine::LogLevel;
using Wicker::Item;

namespace {

class TrophyRoadTest : public ExtrasTestScene {
protected:
    // Level L needs 10 x L² progress, so levels 0 to 3 start at 0, 10, 40 and 90. Rewards are
    // indexed by level: "one" belongs to level 1.
    TrophyRoadTest() {
        config.saveKey = "road";
        config.requirements = {10, 0, 0};
        config.rewards = std::vector<Item>{Item("R", "zero", 1, 0), Item("R", "one", 1, 0), Item("R", "two", 2, 0)};
    }
    TrophyRoadConfig config;
};

TEST_F(TrophyRoadTest, ProgressRaisesLevelsAlongTheCurve) {
    auto road = TrophyRoadStatics::New(&config);
    EXPECT_EQ(road->currentProgress, (Vector3Int{0, 0, 10}));
    EXPECT_EQ(config.GetLevelBounds(1), (std::pair{10, 40}));
    std::vector<int> deltas;
    road->e_onTrophyRoadProgress += [&](int, int d, Vector3Int, const std::vector<int>&) { deltas.push_back(d); };
    // sqrt(45 / 10) is about 2.12, so the road climbs two levels in one step. Both levels reached
    // queue a reward; level 0, the start, does not.
    EXPECT_EQ(road->UpdateProgress(45), 2);
    EXPECT_EQ(road->currentLevel, 2);
    EXPECT_EQ(road->currentProgress, (Vector3Int{40, 45, 90}));
    EXPECT_EQ(*road->unclaimedReward, (std::vector<int>{1, 2}));
    EXPECT_EQ(road->SetProgress(20), 0);  // lower progress never lowers the level
    EXPECT_EQ(road->currentLevel, 2);
    // The event is raised for a level change of 0 as well.
    EXPECT_EQ(deltas, (std::vector<int>{2, 0}));
    EXPECT_EQ(road->GetUnclaimedRewards(), (std::vector<Item>{Item("R", "one", 1, 0), Item("R", "two", 2, 0)}));

    std::optional<Item> reward;
    EXPECT_TRUE(road->ClaimReward(1, reward));
    EXPECT_EQ(reward->id, "one");
    EXPECT_FALSE(road->ClaimReward(1, reward));
    // A failed claim also empties the out value, which still held "one" from the claim before.
    EXPECT_FALSE(reward);
    EXPECT_FALSE(road->ClaimReward(0, reward));

    // The claim was saved too, so only level 2 still waits after the reload.
    auto loaded = TrophyRoadStatics::Load(&config);
    EXPECT_EQ(loaded->currentLevel, 2);
    EXPECT_EQ(*loaded->unclaimedReward, (std::vector<int>{2}));
    // (65 - 40) / (90 - 40) = 0.5.
    EXPECT_EQ(TrophyRoadStatics::NormalizedProgress({40, 65, 90}), 0.5f);
}

TEST_F(TrophyRoadTest, LinearCurvesAndCurvesWithoutRoots) {
    // Without a squared term the root is 17 / 5 = 3.4, which gives level 3.
    config.requirements = {0, 5, 0};
    auto road = TrophyRoadStatics::New(&config);
    road->SetProgress(17);
    EXPECT_EQ(road->currentLevel, 3);
    // f(x) = -x² + 100 never reaches 200: no root, no level change.
    config.requirements = {-1, 0, 100};
    config.saveKey = "road2";
    auto down = TrophyRoadStatics::New(&config);
    EXPECT_TRUE(std::isnan(config.requirements.GetPositiveRootFor(200)));
    EXPECT_EQ(down->SetProgress(200), 0);
    EXPECT_EQ(down->currentLevel, 0);
    LogCapture log;
    EXPECT_EQ(TrophyRoadStatics::New(nullptr), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Unable to init Trophy road! Please fix it!"));
    EXPECT_EQ(TrophyRoadStatics::Load(nullptr), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Something went wrong!"));
}

TEST_F(TrophyRoadTest, CubicFunction) { EXPECT_EQ((CubicFunction{1, 0, 0, 2}).Value(2), 10); }

TEST_F(TrophyRoadTest, StatsRoundHalvesToEvenAndPersist) {
    auto* stats = Engine::GameObject::Create("stats")->AddComponent<Stats>();
    EXPECT_EQ(stats->Set_INT("k", 3), 0);  // nothing before BeginPlay
    stats->BeginPlay(static_cast<const StatsData*>(nullptr));
    EXPECT_EQ(stats->Get_FLOAT("Placeholder"), 123);
    EXPECT_EQ(stats->Get_STR("DateTime_Created"), "06/01/2025 12:00:00");
    EXPECT_EQ(stats->Set_INT("k", 3), 3);
    // 3 + 0.5 = 3.5 reads as the int 4, and the 4.5 reached below reads as 4 too, since halves go
    // to the even neighbour.
    stats->Set_FLOAT("k", stats->Data()->GetFloat("k") + 0.5f);
    EXPECT_EQ(stats->Get_FLOAT("k"), 3.5f);
    EXPECT_EQ(stats->Get_INT("k"), 4);
    // The change is made on a copy, so the component sees it only once BeginPlay takes the copy
    // in.
    StatsData d = *stats->Data();
    d.DeltaStat("k", 1);
    EXPECT_EQ(d.GetFloat("k"), 4.5f);
    stats->BeginPlay(&d);
    EXPECT_EQ(stats->Get_INT("k"), 4);
    const DateTime when = DateTime::FromParts(2024, 2, 29, 23, 59, 58);
    EXPECT_EQ(stats->Set_DT("d", when), when);
    EXPECT_EQ(stats->Get_DT("missing"), DateTime{});
    stats->Save();
    EXPECT_EQ(Stats::Load("DefaultStatsSaveKey").GetFloat("k"), 4.5f);
    EXPECT_EQ(Stats::Load("other").GetFloat("Placeholder"), 123);
}

}  // namespace
