// The battle from the player's side through the real binary: a new game
// reaches the first level through taps only, a tap on a hero shows the hero
// panel, a tap on a monster opens its window, and the team is filled and
// sent from it.
#include "tests/Control.h"
#include "tests/E2E.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Steps a new game to the first level, accepting the terms panel the way a
// player does; the first level's dump (empty when it never came).
json ReachLevel(e2e::Control& game) {
    for (int i = 0; i < 60; ++i) {
        game.Send("step 15");
        const json dump = game.Dump();
        if (!dump.is_object()) return json::object();
        if (dump.value("scene", "") == "Lvl1") return dump;
        if (const json* accept = e2e::FindObject(dump, "Accept"); e2e::IsActive(accept))
            game.Send("tap " + e2e::TapPoint(*accept));
    }
    return json::object();
}

// The tap point of the first goblin on the field that the window can show.
std::string GoblinTap(const json& dump) {
    for (const json* unit : e2e::FindWithComponent(dump, "MonsterView"))
        if (unit->value("name", "").find("goblin") != std::string::npos) return e2e::TapPoint(*unit);
    return {};
}

void Shot(e2e::Control& game, const e2e::TempDir& dir, const std::string& name) {
    const char* keep = std::getenv("WICKER_BATTLE_PNG_DIR");
    game.Send("screenshot " + (keep ? std::string(keep) + "/" + name : dir.File(name)));
}

TEST(MonsterWindowE2E, ATappedMonsterOpensItsWindowAndTheTeamIsFilledAndSentFromIt) {
    e2e::TempDir dir;
    e2e::Control game({"--data-dir", dir.path().string(), "--size", "540x960"});
    ASSERT_TRUE(game.Started());
    json dump = ReachLevel(game);
    ASSERT_EQ(dump.value("scene", ""), "Lvl1") << game.Log();
    game.Send("step 30");
    dump = game.Dump();
    const json* banner = e2e::FindObject(dump, "Banner");
    ASSERT_TRUE(e2e::IsActive(banner));
    game.Send("tap " + e2e::TapPoint(*banner));
    game.Send("step 90");

    dump = game.Dump();
    const std::vector<const json*> heroes = e2e::FindWithComponent(dump, "HeroView");
    ASSERT_FALSE(heroes.empty());
    game.Send("tap " + e2e::TapPoint(*heroes.front()));
    game.Send("step 2");
    dump = game.Dump();
    // A tap on a hero opens its card, the one window a hero tap opens; its
    // close button closes it.
    EXPECT_EQ(e2e::FindObject(dump, "HeroPanel"), nullptr);
    const json* card = e2e::FindObject(dump, "HWUnitInfo(Clone)");
    ASSERT_NE(card, nullptr);
    Shot(game, dir, "hero_card_field.png");
    game.Send("tap " + e2e::RectCentre(*e2e::FindObject(*card, "BtnClose")));
    game.Send("step 60");
    dump = game.Dump();
    ASSERT_EQ(e2e::FindObject(dump, "HWUnitInfo(Clone)"), nullptr);

    const std::string goblin = GoblinTap(dump);
    ASSERT_FALSE(goblin.empty()) << "no goblin drawn on the field";
    game.Send("tap " + goblin);
    game.Send("step 5");
    dump = game.Dump();
    const json* window = e2e::FindObject(dump, "HWMonsterInfo(Clone)");
    ASSERT_TRUE(e2e::IsActive(window)) << game.Log();
    const json* panel = e2e::FindObject(*window, "MonsterPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(e2e::TextOf(*panel, "Name"), "Goblin");
    EXPECT_EQ(e2e::TextOf(*e2e::FindObject(*panel, "Level"), "Value"), "1");
    const json* action = e2e::FindObject(*window, "Action");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(e2e::TextOf(*action, "Caption"), "Autofill");

    game.Send("tap " + e2e::TapPoint(*action));
    game.Send("step 5");
    dump = game.Dump();
    window = e2e::FindObject(dump, "HWMonsterInfo(Clone)");
    ASSERT_TRUE(e2e::IsActive(window));
    EXPECT_EQ(e2e::TextOf(*e2e::FindObject(*window, "Action"), "Caption"), "Attack");
    EXPECT_NE(e2e::TextOf(*e2e::FindObject(*window, "Sums"), "Level"), "0");
    Shot(game, dir, "monster_window_team.png");

    game.Send("tap " + e2e::TapPoint(*e2e::FindObject(*window, "Action")));
    game.Send("step 60");
    dump = game.Dump();
    EXPECT_EQ(e2e::FindObject(dump, "HWMonsterInfo(Clone)"), nullptr);
    EXPECT_EQ(dump.value("timeScale", 0.f), 1.f);
    EXPECT_EQ(game.Finish(), 0) << game.Log();
}

}  // namespace
