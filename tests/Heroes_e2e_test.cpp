// Heroes through the real binary: a new game's level fills the field from the
// saved roster, and the fight-team window sends the first three heroes.
#include "tests/E2E.h"

#include <gtest/gtest.h>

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

}  // namespace
