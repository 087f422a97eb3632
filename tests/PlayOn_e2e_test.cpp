// A new game played by taps through levels 1 to 4, with a restart from the
// pause menu in the middle of level 2 and a quit and relaunch in the middle of
// level 3: neither leaves a level that cannot be won, and the save ends at
// level index 4. Pictures go to $WICKER_PLAYTHROUGH_PNG_DIR when set.
#include "platform/serial/JsonRecord.h"
#include "platform/storage/PrefStore.h"
#include "shell/Saver.h"
#include "shell/SaverAsset.h"
#include "tests/E2E.h"
#include "tests/Play.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The saved 0-based level of a data folder; -1 without a save.
int SavedLevel(const e2e::TempDir& dir) {
    const auto stored = e2e::ReadPrefString(dir.path(), "Save");
    if (!stored) return -1;
    Saver save = SaverAsset::Authored();
    Engine::JsonRecord::FromJsonOverwrite(*stored, save);
    return save.level;
}

TEST(PlayOnE2E, LevelsOneToFourAreWonByTapsThroughARestartAndARelaunch) {
    e2e::TempDir dir;
    const char* keep = std::getenv("WICKER_PLAYTHROUGH_PNG_DIR");
    e2e::Player p(dir.path().string(), keep && *keep ? keep : dir.path().string());
    std::string why;
    ASSERT_TRUE(p.Game().Started());
    ASSERT_TRUE(p.AcceptTerms()) << p.Where();
    ASSERT_TRUE(p.CloseStartBanner(1, why)) << why;

    const e2e::LevelRun one = p.PlayLevel(1, true);
    ASSERT_TRUE(one.won) << "level 1: " << one.why << "; " << p.Where();

    // Level 2: one fight, then the pause menu's Restart; the level goes on
    // from its saved progress and is still won.
    ASSERT_TRUE(p.CloseStartBanner(2, why)) << why;
    ASSERT_TRUE(p.SendTeam(why)) << why << "; " << p.Where();
    ASSERT_TRUE(p.RestartFromPause(2, why)) << why;
    const e2e::LevelRun two = p.PlayLevel(2, true);
    ASSERT_TRUE(two.won) << "level 2 after a restart: " << two.why << "; " << p.Where();

    // Level 3: one fight, then quit and start again on the same data.
    ASSERT_TRUE(p.CloseStartBanner(3, why)) << why;
    ASSERT_TRUE(p.SendTeam(why)) << why << "; " << p.Where();
    ASSERT_TRUE(p.Relaunch());
    ASSERT_TRUE(p.CloseStartBanner(3, why)) << "after the relaunch: " << why;
    const e2e::LevelRun three = p.PlayLevel(3, true);
    ASSERT_TRUE(three.won) << "level 3 after a relaunch: " << three.why << "; " << p.Where();

    ASSERT_TRUE(p.CloseStartBanner(4, why)) << why;
    const e2e::LevelRun four = p.PlayLevel(4, false);
    ASSERT_TRUE(four.won) << "level 4: " << four.why << "; " << p.Where();
    p.Shot("level4_victory.png");
    ASSERT_TRUE(p.NextLevel(5, why)) << why;
    EXPECT_EQ(p.Game().Finish(), 0) << p.Game().Log();

    EXPECT_EQ(SavedLevel(dir), 4);
}

// A save at the first boss level: no monster window opens there; the heroes go
// against the boss by themselves, the player taps the charged heads, and the
// level is won and saved.
TEST(PlayOnE2E, ASaveAtTheFirstBossLevelIsWonByTaps) {
    e2e::TempDir dir;
    {
        auto prefs = Engine::PrefStore::Open(dir.path());
        prefs->SetString("Save", R"({"level":4})");
        prefs->SetInt("UserAcceptTerms", 1);
        ASSERT_TRUE(prefs->Save());
    }
    const char* keep = std::getenv("WICKER_PLAYTHROUGH_PNG_DIR");
    e2e::Player p(dir.path().string(), keep && *keep ? keep : dir.path().string());
    std::string why;
    ASSERT_TRUE(p.Game().Started());
    ASSERT_TRUE(p.CloseStartBanner(5, why)) << why;
    const e2e::LevelRun five = p.PlayLevel(5, true);
    ASSERT_TRUE(five.won) << "level 5: " << five.why << "; " << p.Where();
    EXPECT_GT(five.taps, 0);
    EXPECT_EQ(p.Game().Finish(), 0) << p.Game().Log();

    EXPECT_EQ(SavedLevel(dir), 5);
}

// Level 2 restarted from the pause menu as soon as each of its huts falls: the
// level goes on from the saved kills (the road each emptied hut opened is open
// again), the "$" chest on the boss slot still opens, and the level is won.
TEST(PlayOnE2E, ARestartAfterEachHutOfLevelTwoStillWins) {
    e2e::TempDir dir;
    const char* keep = std::getenv("WICKER_PLAYTHROUGH_PNG_DIR");
    e2e::Player p(dir.path().string(), keep && *keep ? keep : dir.path().string());
    std::string why;
    ASSERT_TRUE(p.Game().Started());
    ASSERT_TRUE(p.AcceptTerms()) << p.Where();
    ASSERT_TRUE(p.CloseStartBanner(1, why)) << why;
    const e2e::LevelRun one = p.PlayLevel(1, true);
    ASSERT_TRUE(one.won) << "level 1: " << one.why << "; " << p.Where();
    ASSERT_TRUE(p.CloseStartBanner(2, why)) << why;
    auto openRoads = [&p] {
        int open = 0;
        for (int n = 1; n <= 9; ++n)
            if (e2e::Active(e2e::FindObject(p.Dump(), "road" + std::to_string(n)))) ++open;
        return open;
    };
    auto won = [&p] { return e2e::Active(e2e::FindObject(p.Dump(), "VictoryWindow")); };
    int roads = openRoads();
    ASSERT_EQ(roads, 1);
    int restarts = 0;
    for (int idle = 0; idle < 40 && !won();) {
        if (!p.SendTeam(why)) {
            ++idle;
            p.Step(60);
            continue;
        }
        idle = 0;
        p.Step(10);
        if (won() || openRoads() == roads) continue;
        roads = openRoads();
        ASSERT_TRUE(p.RestartFromPause(2, why)) << "after hut " << restarts + 1 << ": " << why;
        ++restarts;
        p.Step(10);
        EXPECT_EQ(openRoads(), roads) << "after restart " << restarts;
    }
    EXPECT_EQ(restarts, 2);
    ASSERT_TRUE(won()) << why << "; " << p.Where();
    ASSERT_TRUE(p.NextLevel(3, why)) << why;
    EXPECT_EQ(p.Game().Finish(), 0) << p.Game().Log();
    EXPECT_EQ(SavedLevel(dir), 2);
}

}  // namespace
