/*
 * Plays progress reports through a small game subclass and checks levels, waiting rewards, events
 * and storage. The fixture builds the ladders and a Configs object, since BeginPlay creates
 * starting records only while that manager exists. What one component stores reaches another
 * through the save key alone.
 */
#include "kit_extras/Achievements.h"

#include "kit/Persistence.h"
#include "kit_extras/Configs.h"
#include "kit_extras/ExtrasTestScene.h"

#include <limits>

using namespace WickerTools;
using Engine::LogCapture;
using Engine::LogLevel;
using Wicker::Item;

namespace {

AchievementData Level(const char* id, int level, int lo, int hi) {
    AchievementData d;
    d.id = id;
    d.level = level;
    d.minMax = {lo, hi};
    d.reward = Item("R", std::string(id) + std::to_string(level), level + 1, 0);
    return d;
}

// Opens the protected report call to the tests and notes how many levels each level-up gained.
class Reporter : public Achievements {
public:
    void Report(const std::string& id, int delta) { UpdateAchievementProgress_Internal(id, delta, false); }
    std::vector<int> levelUps;

protected:
    void OnAchievementLevelUpEvent(const AchievementData&, int delta) override { levelUps.push_back(delta); }
};

class AchievementsTest : public ExtrasTestScene {
protected:
    AchievementsTest() {
        // "kills" climbs at 10 and 20, and its second level 1 has to be dropped; "noZero" has no
        // level 0 and so must get no starting record.
        config.data =
            std::vector<AchievementData>{Level("kills", 0, 0, 10), Level("kills", 1, 10, 20), Level("kills", 2, 20, 30),
                                         Level("kills", 1, 99, 100), Level("noZero", 1, 0, 5)};
        LogCapture log;
        config.OnEnable();
        duplicate = log.Has(LogLevel::Error, "Duplicated achievement id and level: kills - 1 Skip... ");
        Engine::GameObject::Create("Configs")->AddComponent<Configs>();
        ach = Engine::GameObject::Create("ach")->AddComponent<Reporter>();
    }
    AchievementsConfig config;
    bool duplicate = false;
    Reporter* ach = nullptr;
};

TEST_F(AchievementsTest, ProgressClimbsLevelsAndRewardsWaitOldestFirst) {
    EXPECT_TRUE(duplicate);
    EXPECT_EQ(config.GetAllAchievementsIds(), (std::vector<std::string>{"kills", "noZero"}));
    // 10 is the exclusive upper bound of level 0, so level 1 is reached; -5 lies below every range
    // and falls back to level 0.
    EXPECT_EQ(config.GetByProgress("kills", 10)->level, 1);
    EXPECT_EQ(config.GetByProgress("kills", -5)->level, 0);
    ach->BeginPlay(&config);
    ASSERT_TRUE(ach->UserAchData()->Get("kills"));
    EXPECT_FALSE(ach->UserAchData()->Get("noZero"));
    const AchievementData* last = nullptr;
    ach->e_onAchievementProgress += [&](const AchievementData* d, int) { last = d; };
    // 25 jumps from level 0 to 2 in one call: levels 0 and 1 are queued, and a single event
    // reports a step of 2.
    ach->Report("kills", 25);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->level, 2);
    EXPECT_EQ(last->currentProgress, 25);
    EXPECT_EQ(last->lastUpdateDT, DateTime::UtcNow());
    EXPECT_EQ(*last->unclaimedReward, (std::vector<int>{0, 1}));
    EXPECT_EQ(ach->levelUps, (std::vector<int>{2}));
    EXPECT_EQ(ach->UnclaimedRewardsCount(), 2);
    EXPECT_EQ(ach->GetCurrentReward("kills")->id, "kills0");
    EXPECT_EQ(ach->ClaimReward("kills")->id, "kills0");
    EXPECT_EQ(ach->ClaimReward("kills")->id, "kills1");
    EXPECT_FALSE(ach->ClaimReward("kills"));
    EXPECT_EQ(ach->GetCurrentReward("kills")->id, "kills2");  // its own reward once nothing waits
}

TEST_F(AchievementsTest, LevelUpKeepsWaitingRewardsAndRecordsAreStored) {
    ach->BeginPlay(&config);
    // 12 reaches level 1 and queues 0; another 10 makes 22, reaching level 2, and 1 joins the 0
    // still waiting.
    ach->Report("kills", 12);
    ach->Report("kills", 10);
    EXPECT_EQ(*ach->UserAchData()->Get("kills")->unclaimedReward, (std::vector<int>{0, 1}));
    LogCapture log;
    ach->Report("ghost", 1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "UpdateProgress -> Unable to find achievement! ghost"));
    ach->EndPlay();

    // A second component with the same save key loads what the first one saved.
    auto* next = Engine::GameObject::Create("next")->AddComponent<Reporter>();
    next->m_logEnable = true;
    next->BeginPlay(&config);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "ACHIEVEMENTS DATA LOADED!"));
    EXPECT_EQ(next->UserAchData()->Get("kills")->level, 2);
    EXPECT_EQ(next->UnclaimedRewardsCount(), 2);
    next->Report("kills", 1);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Update Achievement: kills 1 False"));
}

// A stored progress at the ends of the number range takes further progress
// without wrapping around.
TEST_F(AchievementsTest, StoredProgressAtTheEndsOfTheRangeStaysThere) {
    // Plain addition would overflow for kMax + 12, which is undefined for int; the last case, 5 +
    // 7 = 12, shows that ordinary sums are left alone.
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    const struct {
        int stored, delta, want;
    } cases[] = {{kMax, 12, kMax}, {kMax - 1, kMax, kMax}, {kMin, -5, kMin}, {5, 7, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ach->BeginPlay(&config);
        ach->UserAchData()->Get("kills")->currentProgress = c.stored;
        ach->Report("kills", c.delta);
        EXPECT_EQ(ach->UserAchData()->Get("kills")->currentProgress, c.want);
        ach->EndPlay();
        // Without this the next round would load the record just saved, with any level it had
        // gained, in place of a new one.
        Engine::PlayerPrefs::DeleteAll();
    }
}

TEST_F(AchievementsTest, WithoutConfigsManagerNewRecordsStartEmpty) {
    // With the manager gone, BeginPlay adds nothing, so even "kills" has no record.
    AManager<Configs>::Destroy(true);
    ach->m_logEnable = true;
    LogCapture log;
    ach->BeginPlay(&config);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "NEW ACHIEVEMENTS!"));
    EXPECT_EQ(ach->UnclaimedRewardsCount(), 0);
    EXPECT_FALSE(ach->UserAchData()->Get("kills"));
}

}  // namespace
