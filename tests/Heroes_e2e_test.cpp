// Heroes through the real binary: a new game's level fills the field from the
// saved roster, and the fight-team window sends the first three heroes.
#include "tests/Control.h"
#include "tests/E2E.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> FieldLooks(const nlohmann::json& dump) {
    std::vector<std::string> looks;
    const nlohmann::json* field = e2e::FindObject(dump, "Heroes");
    if (!field) return looks;
    for (const nlohmann::json& unit : (*field)["children"]) {
        const nlohmann::json* armature = e2e::FindObject(unit, "Armature");
        if (armature && !(*armature)["children"].empty())
            looks.push_back((*armature)["children"][0]["name"].get<std::string>());
    }
    return looks;
}

TEST(HeroesE2E, ANewGameLevelHasTheRosterOnTheFieldAtOnce) {
    e2e::TempDir dir;
    dir.Write("script.txt", e2e::AcceptTermsLine() + "at 3.5 dump " + dir.File("early.json") + "\n");
    auto r = e2e::Run(
        {"--headless", "--seconds", "4", "--data-dir", dir.path().string(), "--script", dir.File("script.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json dump = e2e::ReadJson(dir.File("early.json"));
    ASSERT_EQ(dump["scene"], "Lvl1");
    const std::vector<std::string> looks = FieldLooks(dump);
    // The three new-game heroes first, in roster order (heads 1 to 3), then
    // recruits up to the seven slots of a castle without houses.
    ASSERT_EQ(looks.size(), 7u);
    EXPECT_EQ(looks[0], "Hero_1H_1B_1S");
    EXPECT_EQ(looks[1], "Hero_2H_1B_1S");
    EXPECT_EQ(looks[2], "Hero_3H_1B_1S");
    EXPECT_EQ(looks[5], "Hero_6H_1B_1S1");
}

std::string Text(const nlohmann::json& dump, const char* name) {
    const nlohmann::json* object = e2e::FindObject(dump, name);
    return object && object->contains("text") ? (*object)["text"].get<std::string>() : std::string("<none>");
}

TEST(HeroesE2E, TheTeamWindowFillsWithThreeHeroesAndShowsTheirTableStats) {
    e2e::TempDir dir;
    dir.Write("script.txt", "at 1 dump " + dir.File("before.json") + "\nat 1.2 tap 270 857\nat 2 dump " +
                                dir.File("after.json") + "\nat 2 screenshot " + dir.File("team.png") + "\n");
    auto r = e2e::Run({"--headless", "--scene", "TeamArena", "--size", "540x960", "--seconds", "2.3", "--data-dir",
                       dir.path().string(), "--script", dir.File("script.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json before = e2e::ReadJson(dir.File("before.json"));
    EXPECT_EQ(Text(before, "Caption"), "Autofill");
    const nlohmann::json after = e2e::ReadJson(dir.File("after.json"));
    EXPECT_EQ(Text(after, "Caption"), "Attack");
    // Three level-1 classless heroes: 3 x the first "Heroes" row of the class.
    const nlohmann::json* sums = e2e::FindObject(after, "Sums");
    ASSERT_NE(sums, nullptr);
    EXPECT_EQ(Text(*sums, "Level"), "3");
    EXPECT_EQ(Text(*sums, "Hp"), "330");
    EXPECT_EQ(Text(*sums, "Attack"), "36");
}

// The first classless level's hit points in the authored "Heroes" table.
int FirstAdventurerHealth() {
    std::ifstream table(std::filesystem::path(WICKER_SOURCE_DIR) / "data/tables/Heroes.csv");
    std::string line;
    bool adventurer = false;
    while (std::getline(table, line)) {
        if (line.starts_with("Adventurer,")) adventurer = true;
        const size_t health = line.find(",Health,");
        if (adventurer && health != std::string::npos) return std::stoi(line.substr(health + 8));
    }
    return -1;
}

// Labels of the named child under each object of the field or the scene root.
std::vector<std::string> Labels(const std::vector<const nlohmann::json*>& units, const char* bar, const char* label) {
    std::vector<std::string> texts;
    for (const nlohmann::json* unit : units)
        if (const nlohmann::json* b = e2e::FindObject(*unit, bar))
            if (const nlohmann::json* l = e2e::FindObject(*b, label)) texts.push_back(l->value("text", ""));
    return texts;
}

bool AnyHurt(const std::vector<std::string>& healthTexts) {
    for (const std::string& t : healthTexts) {
        const size_t slash = t.find('/');
        if (slash != std::string::npos && std::stoi(t.substr(0, slash)) < std::stoi(t.substr(slash + 1))) return true;
    }
    return false;
}

// A second into the first level the new game's heroes stand on the field at
// their table's health; sent from the monster window they walk to the hut and
// a goblin is hurt (or killed, which pays coins) within twenty seconds.
TEST(HeroesE2E, HeroesSentFromTheMonsterWindowWalkToTheHutAndHitAGoblin) {
    using nlohmann::json;
    e2e::TempDir dir;
    e2e::Control game({"--data-dir", dir.path().string(), "--size", "540x960"});
    ASSERT_TRUE(game.Started());
    game.Send("step 12");
    game.Send("tap 270 712");  // the terms panel's Accept
    for (int i = 0; i < 240 && game.Dump().value("scene", "") != "Lvl1"; ++i) game.Send("step 1");
    game.Send("step 60");
    json dump = game.Dump();
    const json* field = e2e::FindObject(dump, "Heroes");
    ASSERT_NE(field, nullptr);
    std::vector<const json*> heroes;
    for (const json& unit : (*field)["children"]) heroes.push_back(&unit);
    ASSERT_GE(heroes.size(), 3u);
    const std::string full = std::to_string(FirstAdventurerHealth()) + "/" + std::to_string(FirstAdventurerHealth());
    for (const std::string& text : Labels(heroes, "HealthBar", "Label")) EXPECT_EQ(text, full);
    for (const std::string& text : Labels(heroes, "Level", "Text")) EXPECT_EQ(text, "Lvl.1");

    if (const json* banner = e2e::FindObject(dump, "Banner"); banner && banner->value("active", false))
        game.Send("tap " + e2e::TapPoint(*banner));
    game.Send("step 90");
    dump = game.Dump();
    const json* goblin = nullptr;
    for (const json* unit : e2e::FindWithComponent(dump, "MonsterView"))
        if (unit->value("name", "").find("goblin") != std::string::npos) goblin = unit;
    ASSERT_NE(goblin, nullptr) << "no goblin on the field";
    game.Send("tap " + e2e::TapPoint(*goblin));
    for (const char* press : {"Autofill", "Attack"}) {
        game.Send("step 5");
        dump = game.Dump();
        const json* action = e2e::FindObject(dump, "Action");
        ASSERT_NE(action, nullptr) << press;
        game.Send("tap " + e2e::TapPoint(*action));
    }
    auto coins = [](const json& d) {
        const json* amount = e2e::FindObject(d, "Amount");
        return amount ? amount->value("text", "") : std::string();
    };
    dump = game.Dump();
    const std::string before = coins(dump);
    bool hit = false;
    for (int i = 0; i < 240 && !hit; ++i) {
        game.Send("step 5");
        dump = game.Dump();
        hit =
            AnyHurt(Labels(e2e::FindWithComponent(dump, "MonsterView"), "HealthBar", "Label")) || coins(dump) != before;
    }
    EXPECT_TRUE(hit) << game.Log();
    const char* keep = std::getenv("WICKER_BATTLE_PNG_DIR");
    game.Send("screenshot " + (keep ? std::string(keep) + "/" : dir.File("")) + "heroes_fight.png");
    EXPECT_EQ(game.Finish(), 0) << game.Log();
}

}  // namespace
