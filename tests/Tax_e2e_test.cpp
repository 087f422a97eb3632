// The tax round through the real binary: on the second level, with the copper
// ruin rebuilt and the tax office built, tax workers walk out from the castle
// to the mine and back, pay in at the heal home, and the pay-in reaches the
// coin counter and the save.
#include "platform/serial/JsonRecord.h"
#include "platform/storage/PrefStore.h"
#include "shell/SaverAsset.h"
#include "tests/Control.h"
#include "tests/E2E.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

struct Place {
    bool active = false;
    double x = 0, y = 0;
};

Place WorldOf(const json& object) {
    for (const json* drawn :
         {&object, object.contains("children") && !object["children"].empty() ? &object["children"][0] : &object})
        if (drawn->contains("world"))
            return {object.value("active", false), (*drawn)["world"][0].get<double>(),
                    (*drawn)["world"][1].get<double>()};
    return {};
}

// The tax workers by their place among the workers.
std::vector<Place> Workers(const json& dump) {
    std::vector<Place> places;
    if (const json* workers = e2e::FindObject(dump, "TaxWorkers"); workers && workers->contains("children"))
        for (const json& worker : workers->at("children")) places.push_back(WorldOf(worker));
    return places;
}

// The coins a pay-in shows rising above a worker resting in the heal home
// (kill rewards rise elsewhere); 0 when none shows.
// Every object of a dump (or of a list or tree of objects) with this name.
void Named(const json& o, const std::string& name, std::vector<const json*>& found) {
    if (o.is_array()) {
        for (const json& c : o) Named(c, name, found);
        return;
    }
    if (!o.is_object()) return;
    if (o.value("name", "") == name) found.push_back(&o);
    for (const char* under : {"objects", "children"})
        if (o.contains(under)) Named(o[under], name, found);
}

int PayInShown(const json& dump) {
    std::vector<const json*> flying;
    Named(dump, "CoinsFly(Clone)", flying);
    for (const json* fly : flying) {
        const Place at = WorldOf(*fly);
        for (const Place& worker : Workers(dump))
            if (!worker.active && std::abs(worker.x - at.x) < 0.01) {
                for (const json& child : fly->value("children", json::array()))
                    if (child.contains("text")) return std::atoi(child["text"].get<std::string>().c_str());
            }
    }
    return 0;
}

int Coins(const json& dump) {
    const json* top = e2e::FindObject(dump, "HPLevelInfo");
    const json* amount = top ? e2e::FindObject(*top, "Amount") : nullptr;
    return amount ? std::atoi(amount->value("text", "").c_str()) : -1;
}

TEST(TaxE2E, TaxWorkersWalkToTheMineAndPayTheirCoinsIn) {
    e2e::TempDir dir;
    {
        auto prefs = Engine::PrefStore::Open(dir.path());
        // The second level: its first hut emptied and its copper ruin rebuilt
        // in an earlier visit, the tax office standing.
        prefs->SetString("Save", R"({"soft":0,"level":1,"monsterSpawners":[{"name":"1","count":999}],
            "rebuilded":["Copper"],
            "savedSlots":[{"name":"Castle","level":0},{"name":"Copper","level":0},{"name":"Tax","level":0}]})");
        prefs->SetInt("UserAcceptTerms", 1);
        ASSERT_TRUE(prefs->Save());
    }
    e2e::Control game({"--data-dir", dir.path().string()});
    json dump = json::object();
    for (int i = 0; i < 40 && dump.value("scene", "") != "Lvl2"; ++i) {
        game.Send("step 15");
        dump = game.Dump();
    }
    ASSERT_EQ(dump.value("scene", ""), "Lvl2");
    const json* mine = e2e::FindObject(*e2e::FindObject(dump, "h1"), "Mine");
    ASSERT_NE(mine, nullptr);
    EXPECT_TRUE(mine->value("active", false));

    // A dump every third of a second until the first pay-in: the worker is
    // seen walking, resting in the heal home, and its coins reach the counter.
    std::vector<Place> first;
    double farthest = 0;
    int paid = 0, before = Coins(dump), rise = 0;
    for (int f = 0; f < 30 * 120 && paid == 0; f += 10) {
        game.Send("step 10");
        dump = game.Dump();
        const std::vector<Place> now = Workers(dump);
        for (size_t k = 0; k < now.size(); ++k) {
            if (!now[k].active) continue;
            if (first.size() <= k) first.resize(k + 1);
            if (!first[k].active) first[k] = now[k];
            farthest = std::max(farthest, std::hypot(now[k].x - first[k].x, now[k].y - first[k].y));
        }
        paid = PayInShown(dump);
        const int coins = Coins(dump);
        rise = coins - before;
        before = coins;
    }
    EXPECT_GT(farthest, 1.0) << "the tax workers did not walk";
    ASSERT_GT(paid, 0) << "no pay-in in two minutes\n" << game.Log();
    EXPECT_GE(rise, paid);  // the castle's own income may come in the same moment
    ASSERT_EQ(game.Finish(), 0);

    Saver saver = SaverAsset::Authored();
    const auto stored = e2e::ReadPrefString(dir.path(), "Save");
    ASSERT_TRUE(stored.has_value());
    Engine::JsonRecord::FromJsonOverwrite(*stored, saver);
    EXPECT_GE(saver.soft, paid);
}

}  // namespace
