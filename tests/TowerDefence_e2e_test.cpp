// The older tower-defence design's scene through the real binary, started by
// name: a wave walks the road and the towers' kills pay, a dragged tower icon
// buys a tower, the old tower's strike hurts every target in its range and
// its sale leaves an empty place, and the air strike hurts what it lands on.
#include "tests/Control.h"
#include "tests/E2E.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

int Count(const json& dump, const std::string& name) {
    int n = 0;
    std::vector<const json*> stack{&dump["objects"]};
    while (!stack.empty()) {
        const json* list = stack.back();
        stack.pop_back();
        for (const json& o : *list) {
            if (o.value("name", "") == name) ++n;
            if (o.contains("children")) stack.push_back(&o["children"]);
        }
    }
    return n;
}

// The width in pixels of a target's health bar.
double BarWidth(const json& dump, const char* target) {
    const json* t = e2e::FindObject(dump, target);
    const json* bar = t ? e2e::FindObject(*t, "Bar") : nullptr;
    return bar && bar->contains("rect") ? (*bar)["rect"][2].get<double>() : -1;
}

bool HasComponent(const json* object, const char* component) {
    if (!object || !object->contains("components")) return false;
    for (const json& c : (*object)["components"])
        if (c == component) return true;
    return false;
}

void Shot(e2e::Control& game, const e2e::TempDir& dir, const std::string& name) {
    const char* keep = std::getenv("WICKER_TD_PNG_DIR");
    game.Send("screenshot " + (keep ? std::string(keep) + "/" + name : dir.File(name)));
}

TEST(TowerDefenceE2E, TheTestSceneWavesTowersStrikesAndTheDraggedTowerWork) {
    e2e::TempDir dir;
    e2e::Control game({"--data-dir", dir.path().string(), "--size", "540x960", "--scene", "TowerDefence"});
    ASSERT_TRUE(game.Started());
    game.Send("step 5");
    json dump = game.Dump();
    ASSERT_EQ(dump.value("scene", ""), "TowerDefence") << game.Log();
    EXPECT_EQ(e2e::TextOf(dump, "Lives"), "10");
    EXPECT_EQ(e2e::TextOf(dump, "Money"), "100");
    EXPECT_EQ(e2e::TextOf(dump, "Current"), "0");
    EXPECT_EQ(e2e::TextOf(dump, "Max"), "3");
    EXPECT_EQ(Count(dump, "TdAirStrikeButton(Clone)"), 1);  // the level's one allowed spell
    const double fullBar = BarWidth(dump, "Target1");
    ASSERT_GT(fullBar, 0);

    // A wave: walkers on the road, the towers' kills pay their worth.
    game.Send("tap " + e2e::RectCentre(*e2e::FindObject(dump, "NextWave")));
    game.Send("step 360");
    dump = game.Dump();
    EXPECT_EQ(e2e::TextOf(dump, "Round"), "Round \n2/10");
    const int money = std::stoi(e2e::TextOf(dump, "Money"));
    EXPECT_GT(money, 100);
    Shot(game, dir, "td_wave.png");

    // The tower icon dragged onto the grass buys a tower there.
    game.Send("press " + e2e::RectCentre(*e2e::FindObject(dump, "TowerIcon")));
    game.Send("step 2");
    game.Send("release 300 470");
    game.Send("step 2");
    dump = game.Dump();
    EXPECT_EQ(std::stoi(e2e::TextOf(dump, "Money")), money - 30);
    EXPECT_EQ(Count(dump, "TdTurret(Clone)"), 3);

    // The old tower: picked, its actions open; its strike hurts all three targets.
    EXPECT_FALSE(e2e::IsActive(e2e::FindObject(dump, "TowerActions")));
    game.Send("tap " + e2e::TapPoint(*e2e::FindObject(dump, "OldTower")));
    game.Send("step 2");
    dump = game.Dump();
    ASSERT_TRUE(e2e::IsActive(e2e::FindObject(dump, "TowerActions"))) << game.Log();
    EXPECT_EQ(e2e::TextOf(dump, "Price"), "70");
    Shot(game, dir, "td_tower.png");
    game.Send("tap " + e2e::RectCentre(*e2e::FindObject(dump, "Strike")));
    game.Send("step 90");
    dump = game.Dump();
    for (const char* target : {"Target1", "Target2", "Target3"}) EXPECT_LT(BarWidth(dump, target), fullBar) << target;
    EXPECT_EQ(e2e::TextOf(dump, "Seconds"), "4");  // the strike's cooldown, 5 s from the tap

    // The air strike: armed by its button, placed by a tap beside target 1.
    const double before = BarWidth(dump, "Target1");
    game.Send("tap " + e2e::RectCentre(*e2e::FindObject(dump, "TdAirStrikeButton(Clone)")));
    game.Send("step 2");
    game.Send("tap " + e2e::RectCentre(*e2e::FindObject(dump, "Target1")));
    game.Send("step 60");
    dump = game.Dump();
    EXPECT_LT(BarWidth(dump, "Target1"), before);

    // Sold: an empty place where the tower stood.
    game.Send("tap " + e2e::TapPoint(*e2e::FindObject(dump, "OldTower")));
    game.Send("step 2");
    dump = game.Dump();
    game.Send("tap " + e2e::RectCentre(*e2e::FindObject(dump, "Sell")));
    game.Send("step 2");
    dump = game.Dump();
    const json* place = e2e::FindObject(dump, "OldTower");
    ASSERT_NE(place, nullptr);
    EXPECT_TRUE(HasComponent(place, "BuildingPlace"));
    EXPECT_FALSE(HasComponent(place, "Tower"));
    EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
