// Items through the real binary: owned items show in the inventory window,
// the forge merges three of them for coins, and the result is in the save
// after a restart.
#include "platform/storage/PrefStore.h"
#include "tests/Control.h"
#include "tests/E2E.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

const json& Child(const json& object, const std::string& name) {
    for (const auto& c : object.at("children"))
        if (c.at("name") == name) return c;
    static const json none;
    return none;
}

// The live cells of a grid ("Content" below the named area), in order.
std::vector<const json*> Cells(const json& window, const std::string& area) {
    std::vector<const json*> out;
    const json* a = e2e::FindObject(window, area);
    if (!a) return out;
    const json& content = Child(*a, "Content");
    if (!content.is_object()) return out;
    for (const auto& c : content.at("children"))
        if (c.at("name") == "ItemCell(Clone)" && c.at("active").get<bool>()) out.push_back(&c);
    return out;
}

std::string Count(const json& cell) { return Child(cell, "Count").value("text", ""); }

// Steps until the first level scene runs; the dump of that frame.
json ReachLevel(e2e::Control& game) {
    json dump = json::object();
    for (int i = 0; i < 40 && dump.value("scene", "") != "Lvl1"; ++i) {
        game.Send("step 15");
        dump = game.Dump();
        if (!dump.is_object()) return json::object();
    }
    return dump;
}

// Opens the inventory with the HUD's items button; the window's dump.
json OpenInventory(e2e::Control& game) {
    json dump = ReachLevel(game);
    const json* button = e2e::FindObject(dump, "ButtonItems");
    if (!button) return {};
    game.Send("tap " + e2e::RectCentre(*button));
    game.Send("step 20");
    dump = game.Dump();
    const json* window = dump.is_object() ? e2e::FindObject(dump, "HWInventory(Clone)") : nullptr;
    return window ? *window : json();
}

void Shot(e2e::Control& game, const e2e::TempDir& dir, const std::string& name) {
    const char* keep = std::getenv("WICKER_ITEMS_PNG_DIR");
    game.Send("screenshot " + (keep ? std::string(keep) + "/" + name : dir.File(name)));
}

TEST(ItemsE2E, OwnedItemsShowMergeInTheForgeAndSurviveARestart) {
    e2e::TempDir dir;
    {
        auto prefs = Engine::PrefStore::Open(dir.path());
        prefs->SetString("Save", R"({"soft":600,"savedSlots":[{"name":"Forgery","level":0}],)"
                                 R"("inventory":["Armor2|3","Sword2|0","Armor2|3","Armor2|3","Armor2|3"]})");
        prefs->SetInt("UserAcceptTerms", 1);  // a returning player: no terms panel
        ASSERT_TRUE(prefs->Save());
    }
    const std::vector<std::string> args{"--data-dir", dir.path().string(), "--size", "540x960"};
    {
        e2e::Control game(args);
        ASSERT_TRUE(game.Started());
        json window = OpenInventory(game);
        ASSERT_TRUE(window.is_object()) << game.Log();
        auto cells = Cells(window, "Grid");
        ASSERT_EQ(cells.size(), 2u);
        EXPECT_EQ(Count(*cells[0]), "4");  // "Armor2|3" sorts first
        EXPECT_EQ(Count(*cells[1]), "1");
        Shot(game, dir, "e2e_inventory.png");

        game.Send("tap " + e2e::RectCentre(*e2e::FindObject(window, "ForgeTab")));
        game.Send("step 10");
        window = *e2e::FindObject(game.Dump(), "HWInventory(Clone)");
        cells = Cells(window, "ForgeGrid");
        ASSERT_EQ(cells.size(), 2u);
        game.Send("tap " + e2e::RectCentre(*cells[0]));
        game.Send("step 5");
        Shot(game, dir, "e2e_forge.png");
        game.Send("tap " + e2e::RectCentre(*e2e::FindObject(window, "ForgeButton")));
        game.Send("step 10");
        EXPECT_EQ(game.Finish(), 0) << game.Log();
    }
    const json save = json::parse(e2e::ReadPrefString(dir.path(), "Save").value_or("{}"));
    EXPECT_EQ(save.value("soft", -1), 100);
    std::vector<std::string> inventory = save.value("inventory", std::vector<std::string>{});
    std::sort(inventory.begin(), inventory.end());
    EXPECT_EQ(inventory, (std::vector<std::string>{"Armor2|3", "Armor2|4", "Sword2|0"}));
    // The merged item is reported as got (grade + 1) and as upgraded (its new grade).
    std::vector<std::string> reported;
    for (const json& line : e2e::ReadAnalytics(dir.path())) {
        const std::string event = line.value("event", "");
        if (event != "item_get" && event != "item_upgrade") continue;
        const json& p = line.at("params");
        reported.push_back(event + " " + p.value("item_name", "") + " " + p.value("item_rarity", ""));
    }
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.front(), "item_get Armor2 5");
    EXPECT_NE(std::find(reported.begin(), reported.end(), "item_upgrade Armor2 4"), reported.end());
    EXPECT_EQ(std::count(reported.begin(), reported.end(), "item_upgrade Armor2 4") * 2,
              static_cast<long>(reported.size()));  // each service gets both, once

    e2e::Control again(args);
    const json window = OpenInventory(again);
    ASSERT_TRUE(window.is_object()) << again.Log();
    const auto cells = Cells(window, "Grid");
    ASSERT_EQ(cells.size(), 3u);
    for (const json* c : cells) EXPECT_EQ(Count(*c), "1");
    EXPECT_EQ(again.Finish(), 0);
}

}  // namespace
