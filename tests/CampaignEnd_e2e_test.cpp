// The end of the campaign and saved levels outside the level scenes: the
// banner and the scene agree on the level the game plays, and winning the
// last level reports the end of the content once, opens no window and leaves
// the heroes celebrating.
#include "platform/storage/PrefStore.h"
#include "tests/E2E.h"
#include "tests/Play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using e2e::Active;
using e2e::FindObject;
using nlohmann::json;

void StoreSave(const e2e::TempDir& dir, const std::string& save) {
    auto prefs = Engine::PrefStore::Open(dir.path());
    prefs->SetString("Save", save);
    prefs->SetInt("UserAcceptTerms", 1);
    ASSERT_TRUE(prefs->Save());
}

int ContentEnds(const e2e::TempDir& dir) {
    const auto events = e2e::ReadAnalytics(dir.path());
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [](const json& e) { return e.value("event", "") == "content_end"; }));
}

// A damaged or edited level plays the nearest level scene under that scene's
// own number: nothing past the last level, nothing before the first.
TEST(CampaignEndE2E, ASavedLevelOutsideTheScenesPlaysTheNearestOneUnderItsNumber) {
    const struct {
        int saved;
        int plays;
    } cases[] = {{-1, 1}, {19, 19}, {2147483647, 19}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        e2e::TempDir dir;
        StoreSave(dir, R"({"level":)" + std::to_string(c.saved) + "}");
        e2e::Player player(dir.path().string(), dir.path().string());
        ASSERT_TRUE(player.Game().Started());
        std::string why;
        EXPECT_TRUE(player.CloseStartBanner(c.plays, why)) << why;
        // The level has its monsters: a hut of it sends them out.
        EXPECT_TRUE(player.Await(
            [](const json& d) { return e2e::FindWithComponent(d, "MonsterView").empty() ? nullptr : &d; }, 1200))
            << player.Where();
        EXPECT_EQ(player.Game().Finish(), 0);
    }
}

// The last level won (its boss beaten in the save): "content_end" once per
// installation, no reward window, the HUD hidden and the heroes frozen in
// their celebration, also after a restart.
TEST(CampaignEndE2E, WinningTheLastLevelReportsTheContentEndOnceAndOpensNoWindow) {
    e2e::TempDir dir;
    StoreSave(dir, R"({"level":18,"monsterSpawners":[{"name":"boss","count":999}]})");
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        e2e::Player player(dir.path().string(), dir.path().string());
        ASSERT_TRUE(player.Game().Started());
        ASSERT_TRUE(player.AwaitScene("Lvl19", 1800)) << player.Where();
        const json& d = player.Step(60 * 8);  // past the reward window's delay
        EXPECT_EQ(d.value("scene", ""), "Lvl19");
        EXPECT_FALSE(Active(FindObject(d, "VictoryWindow"))) << player.Where();
        EXPECT_FALSE(Active(FindObject(d, "HWLevelsMap(Clone)"))) << player.Where();
        // The tap player counts it as won, so a play-through ends there.
        EXPECT_TRUE(e2e::LevelWon(d)) << player.Where();
        if (run == 0) player.Shot("celebration.png");
        EXPECT_EQ(player.Game().Finish(), 0);
        EXPECT_EQ(ContentEnds(dir), 1);
        const auto save = e2e::ReadPrefString(dir.path(), "Save");
        ASSERT_TRUE(save.has_value());
        EXPECT_EQ(json::parse(*save).value("level", -1), 18);
    }
}

}  // namespace
