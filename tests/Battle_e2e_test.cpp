// A battle through the real binary: one hero against a hut of three monsters
// in the arena scene, fought to the end in scaled time.
#include "platform/serial/JsonRecord.h"
#include "shell/SaverAsset.h"
#include "tests/E2E.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Every object of a dump with this name, depth-first.
void Collect(const nlohmann::json& node, const std::string& name, std::vector<const nlohmann::json*>& out) {
    if (node.is_object() && node.value("name", "") == name) out.push_back(&node);
    const nlohmann::json& children = node.is_object() && node.contains("children") ? node["children"] : node;
    if (children.is_array())
        for (const auto& c : children) Collect(c, name, out);
}

std::vector<const nlohmann::json*> All(const nlohmann::json& dump, const std::string& name) {
    std::vector<const nlohmann::json*> out;
    Collect(dump["objects"], name, out);
    return out;
}

std::string BarText(const nlohmann::json& unit) {
    const nlohmann::json* bar = e2e::FindObject(unit, "HealthBar");
    const nlohmann::json* label = bar ? e2e::FindObject(*bar, "Label") : nullptr;
    return label ? label->value("text", "") : "";
}

struct Arena {
    e2e::TempDir dir;
    e2e::RunResult run;
    nlohmann::json mid, end;
    Saver saver = SaverAsset::Authored();

    explicit Arena(int seed) {
        dir.Write("script.txt",
                  "at 1.5 dump " + dir.File("mid.json") + "\nat 1.5 screenshot " + dir.File("mid.png") + "\n");
        run = e2e::Run({"--headless", "--scene", "BattleArena", "--seed", std::to_string(seed), "--seconds", "20",
                        "--data-dir", dir.path().string(), "--script", dir.File("script.txt"), "--dump",
                        dir.File("end.json")});
        if (run.exitCode != 0) return;
        mid = e2e::ReadJson(dir.File("mid.json"));
        end = e2e::ReadJson(dir.File("end.json"));
        if (const auto stored = e2e::ReadPrefString(dir.path(), "Save"))
            Engine::JsonRecord::FromJsonOverwrite(*stored, saver);
    }
};

TEST(BattleE2E, OneHeroClearsAHutOfThreeAndTakesItsRewards) {
    Arena a(5);
    ASSERT_EQ(a.run.exitCode, 0) << a.run.output;

    // Mid-fight: three monsters with full or dented bars, the hero hurt, a
    // damage number over the one being hit, and a picture of it.
    const auto monsters = All(a.mid, "mobs/goblin(Clone)");
    ASSERT_EQ(monsters.size(), 3u);
    std::vector<std::string> bars;
    for (const auto* m : monsters) bars.push_back(BarText(*m));
    EXPECT_EQ(std::count(bars.begin(), bars.end(), "14/14"), 2) << bars[0] << " " << bars[1] << " " << bars[2];
    const nlohmann::json* hero = e2e::FindObject(a.mid, "Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_NE(BarText(*hero), "120/120");
    const nlohmann::json* number = e2e::FindObject(a.mid, "DamageText(Clone)");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(e2e::FindObject(*number, "Label")->value("text", ""), "6");
    EXPECT_GT(std::filesystem::file_size(a.dir.File("mid.png")), 1000u);

    // The end: the hero survives, no monster is left and the hut is a ruin
    // (its counter gone); the kills are saved under the hut's name.
    EXPECT_TRUE(All(a.end, "mobs/goblin(Clone)").empty());
    hero = e2e::FindObject(a.end, "Hero");
    ASSERT_NE(hero, nullptr);
    const std::string left = BarText(*hero);
    EXPECT_NE(left.rfind("0/", 0), 0u) << left;
    ASSERT_EQ(a.saver.monsterSpawners.size(), 1u);
    EXPECT_EQ(a.saver.monsterSpawners[0].name, "arena");
    EXPECT_EQ(a.saver.monsterSpawners[0].count, 3);
    // Rewards: 10 and 11 coins, the third monster's sword, and 3 mana a kill.
    EXPECT_EQ(a.saver.soft, SaverAsset::Authored().soft + 21);
    EXPECT_EQ(a.saver.xp, SaverAsset::Authored().xp + 9);
    EXPECT_NE(std::find(a.saver.inventory.begin(), a.saver.inventory.end(), "Sword2|0"), a.saver.inventory.end());

    // The same seed fights the same fight.
    Arena again(5);
    ASSERT_EQ(again.run.exitCode, 0) << again.run.output;
    EXPECT_EQ(again.mid, a.mid);
    EXPECT_EQ(again.end, a.end);
}

}  // namespace
