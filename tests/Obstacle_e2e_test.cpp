// The obstacle of the first level through the real binary: tapped, its window
// sends two heroes, who clear it in ten seconds of play for 900 mana and 100
// coins; the cleared obstacle stays gone after a restart. A later level's
// obstacle answers a tap only once its road shows, and three heroes finish it
// while the game is away.
#include "platform/storage/PrefStore.h"
#include "tests/Control.h"
#include "tests/E2E.h"
#include "tests/LevelE2E.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

TEST(ObstacleE2E, TwoHeroesClearTheFirstLevelsObstacleInTenSecondsForManaAndCoins) {
    e2e::TempDir dir;
    {
        auto prefs = Engine::PrefStore::Open(dir.path());
        prefs->SetString("Save", R"({"soft":50,"xp":0})");
        prefs->SetInt("UserAcceptTerms", 1);
        ASSERT_TRUE(prefs->Save());
    }
    const std::vector<std::string> args{"--data-dir", dir.path().string(), "--size", "540x960"};
    {
        e2e::Control game(args);
        ASSERT_TRUE(game.Started());
        json dump = e2e::ReachLevelPastBanner(game);
        const json* obstacle = e2e::FindObject(dump, "Obstacle_FallenTree");
        ASSERT_NE(obstacle, nullptr) << game.Log();
        e2e::KeepShot(game, dir, "e2e_obstacle_field.png");
        game.Send("tap " + e2e::TapPoint(*obstacle));
        game.Send("step 30");
        dump = game.Dump();
        const json* window = e2e::FindObject(dump, "HWRiver(Clone)");
        ASSERT_NE(window, nullptr) << game.Log();
        EXPECT_EQ(e2e::TextOf(*window, "HeroesCounter"), "3");
        EXPECT_EQ(e2e::TextOf(*window, "Timer"), "15s");
        // The tutorial's hint on the field steps aside while the window is open.
        const json* hints = e2e::FindObject(dump, "TutorHints");
        ASSERT_NE(hints, nullptr);
        EXPECT_EQ(hints->value("alpha", 1.0), 0.0);
        game.Send("tap " + e2e::RectCentre(*e2e::FindObject(*window, "Left")));
        game.Send("step 5");
        dump = game.Dump();
        window = e2e::FindObject(dump, "HWRiver(Clone)");
        EXPECT_EQ(e2e::TextOf(*window, "HeroesCounter"), "2");
        e2e::KeepShot(game, dir, "e2e_obstacle_window.png");
        game.Send("tap " + e2e::RectCentre(*e2e::FindObject(*window, "BtnGo")));
        // The two walk over, then ten seconds of work at 1.5 per second.
        bool cleared = false;
        for (int i = 0; i < 60 && !cleared; ++i) {
            game.Send("step 60");
            dump = game.Dump();
            const json* o = e2e::FindObject(dump, "Obstacle_FallenTree");
            cleared = !o || !o->value("active", true);
            if (i == 5) e2e::KeepShot(game, dir, "e2e_obstacle_clock.png");
        }
        ASSERT_TRUE(cleared) << game.Log();
        game.Send("step 120");
        e2e::KeepShot(game, dir, "e2e_obstacle_reward.png");
        EXPECT_EQ(game.Finish(), 0) << game.Log();
    }
    const json save = json::parse(e2e::ReadPrefString(dir.path(), "Save").value_or("{}"));
    EXPECT_EQ(save.value("xp", -1), 900);
    EXPECT_GE(save.value("soft", -1), 150);
    ASSERT_TRUE(save.contains("obstacles"));
    EXPECT_EQ(save["obstacles"][0].value("name", ""), "FallenTree");
    bool reported = false;
    for (const json& line : e2e::ReadAnalytics(dir.path()))
        reported =
            reported || (line.value("event", "") == "currencyget" && line["params"].value("placement", "") == "tree" &&
                         line["params"].value("value", "") == "100");
    EXPECT_TRUE(reported);

    e2e::Control again(args);
    const json dump = e2e::ReachLevelPastBanner(again);
    const json* o = e2e::FindObject(dump, "Obstacle_FallenTree");
    EXPECT_TRUE(!o || !o->value("active", true));
    EXPECT_EQ(again.Finish(), 0);
}

// A save that enters level 3 with four heroes and the tutorial done; its first
// two huts full, or emptied (their kills past any hut's size), which opens the
// obstacle's road.
void StoreLevelThree(const e2e::TempDir& dir, bool hutsEmptied) {
    const int kills = hutsEmptied ? 99 : 0;
    auto prefs = Engine::PrefStore::Open(dir.path());
    json save = {
        {"level", 2},
        {"soft", 50},
        {"xp", 0},
        {"clickFightButton", true},
        {"clickUpgradeButton", true},
        {"firstUpgradeButton", true},
        {"clickCastleButton", true},
        {"ShowMosterWinButton", true},
        {"newItem", true},
        {"pointItem", true},
        {"itemClick", true},
        {"merge", true},
        {"rebuildClick", true},
        {"tax", true},
        {"savedSlots", json::array({{{"name", "Castle"}, {"level", 0}}})},
        {"monsterSpawners", json::array({{{"name", "1"}, {"count", kills}}, {{"name", "2"}, {"count", kills}}})},
        {"heroes", json::array()}};
    for (int i = 1; i <= 4; ++i) save["heroes"].push_back({{"name", "hero" + std::to_string(i)}, {"level", 3}});
    prefs->SetString("Save", save.dump());
    prefs->SetInt("UserAcceptTerms", 1);
    ASSERT_TRUE(prefs->Save());
}

TEST(ObstacleE2E, ALaterObstacleOpensWithItsRoadAndThreeHeroesFinishItWhileTheGameIsAway) {
    e2e::TempDir dir;
    const std::vector<std::string> args{"--data-dir", dir.path().string(), "--size", "540x960"};
    // Into level 3, then a tap on its obstacle; the dump after it.
    const auto tapTheOak = [](e2e::Control& game) {
        const json field = e2e::ReachLevelPastBanner(game, "Lvl3");
        if (const json* oak = e2e::FindObject(field, "Obstacle_FallenOak")) game.Send("tap " + e2e::TapPoint(*oak));
        game.Send("step 30");
        return game.Dump();
    };
    StoreLevelThree(dir, false);
    {
        e2e::Control game(args);
        const json dump = tapTheOak(game);
        ASSERT_NE(e2e::FindObject(dump, "Obstacle_FallenOak"), nullptr) << game.Log();
        EXPECT_EQ(e2e::FindObject(dump, "HWRiver(Clone)"), nullptr) << "its road is not open yet";
        EXPECT_EQ(game.Finish(), 0) << game.Log();
    }
    StoreLevelThree(dir, true);
    e2e::Control game(args);
    json dump = tapTheOak(game);
    const json* obstacle = nullptr;
    const json* window = e2e::FindObject(dump, "HWRiver(Clone)");
    ASSERT_NE(window, nullptr) << game.Log();
    EXPECT_EQ(e2e::TextOf(*window, "HeroesCounter"), "3");
    EXPECT_EQ(e2e::TextOf(*window, "Timer"), "2m");
    game.Send("tap " + e2e::RectCentre(*e2e::FindObject(*window, "BtnGo")));
    // The clock shows once the three stand at the obstacle: two minutes of work.
    std::string clock;
    for (int i = 0; i < 40 && clock.find('m') == std::string::npos; ++i) {
        game.Send("step 30");
        dump = game.Dump();
        clock = e2e::TextOf(*e2e::FindObject(dump, "Obstacle_FallenOak"), "Timer");
    }
    ASSERT_NE(clock.find("1m"), std::string::npos) << clock;
    e2e::KeepShot(game, dir, "e2e_obstacle_level3.png");
    // Away for 130 s: three heroes do 390 s of work, more than the 360 s it takes.
    game.Send("background");
    game.Send("clock +130");
    game.Send("foreground");
    game.Send("step 30");
    dump = game.Dump();
    obstacle = e2e::FindObject(dump, "Obstacle_FallenOak");
    EXPECT_TRUE(!obstacle || !obstacle->value("active", true));
    const json* mark = e2e::FindObject(dump, "Cleared_FallenOak");
    EXPECT_TRUE(mark && mark->value("active", false));
    EXPECT_EQ(game.Finish(), 0) << game.Log();
    const json save = json::parse(e2e::ReadPrefString(dir.path(), "Save").value_or("{}"));
    ASSERT_TRUE(save.contains("obstacles"));
    EXPECT_EQ(save["obstacles"].size(), 1u);
    EXPECT_EQ(save["obstacles"][0].value("name", ""), "FallenOak");
    // The mana and coins are the first level's reward only.
    EXPECT_EQ(save.value("xp", -1), 0);
}

}  // namespace
