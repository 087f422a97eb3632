// The castle's windows through the real binary, tapping what a player taps:
// the castle, the barracks and the forge bought from the building list, a
// ruin rebuilt once its hut has fallen, the castle screen and a skin bought;
// the forge page is then open, the castle's next level is bought on the
// castle screen, and everything bought is there after a restart.
// The start is a save on the second level (saved `level` 1), where the map's
// kingdom sign opens the castle screen.
#include "platform/serial/JsonRecord.h"
#include "platform/storage/PrefStore.h"
#include "shell/SaverAsset.h"
#include "tests/Control.h"
#include "tests/E2E.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using nlohmann::json;

Saver StoredSave(const e2e::TempDir& dir) {
    Saver saver = SaverAsset::Authored();
    if (const auto stored = e2e::ReadPrefString(dir.path(), "Save"))
        Engine::JsonRecord::FromJsonOverwrite(*stored, saver);
    return saver;
}

const SavedSlot* SlotOf(const Saver& saver, const std::string& name) {
    for (const SavedSlot& s : saver.savedSlots)
        if (s.name == name) return &s;
    return nullptr;
}

class CastleWindowsE2E : public ::testing::Test {
protected:
    void Start() { game = std::make_unique<e2e::Control>(std::vector<std::string>{"--data-dir", dir.path().string()}); }
    json ReachLevel() {
        json dump = json::object();
        for (int i = 0; i < 40 && dump.value("scene", "") != "Lvl2"; ++i) {
            game->Send("step 15");
            dump = game->Dump();
        }
        game->Send("step 30");
        return game->Dump();
    }
    json Tap(const std::string& point, int frames = 20) {
        EXPECT_FALSE(point.empty());
        game->Send("tap " + point);
        game->Send("step " + std::to_string(frames));
        return game->Dump();
    }
    json TapObject(const json& dump, const std::string& name, int frames = 20) {
        const json* o = e2e::FindObject(dump, name);
        EXPECT_NE(o, nullptr) << name;
        return o ? Tap(e2e::TapPoint(*o), frames) : dump;
    }
    // The canvas-group alpha of the bottom bar's switch button (1 when not faded).
    static double BarAlpha(const json& dump, const std::string& button) {
        const json* bar = e2e::FindObject(dump, "HPBottom");
        const json* b = bar ? e2e::FindObject(*bar, button) : nullptr;
        return b ? b->value("alpha", 1.0) : -1.0;
    }
    static std::string TextOf(const json& root, const std::string& name) {
        const json* o = e2e::FindObject(root, name);
        return o ? o->value("text", "") : "";
    }
    void Shot(const std::string& name) {
        const char* keep = std::getenv("WICKER_CASTLE_PNG_DIR");
        game->Send("screenshot " + (keep ? std::string(keep) + "/" + name : dir.File(name)));
    }
    // Selects the list entry whose building the window then names.
    json SelectEntry(json dump, const std::string& building) {
        const json* window = e2e::FindObject(dump, "HWBuildingInfo(Clone)");
        const json* entries = window ? e2e::FindObject(*window, "Entries") : nullptr;
        if (!entries) return dump;
        const json list = entries->at("children");  // the dump is replaced below
        for (const json& entry : list) {
            dump = Tap(e2e::TapPoint(entry), 5);
            if (TextOf(*e2e::FindObject(dump, "HWBuildingInfo(Clone)"), "Name").find(building) != std::string::npos)
                return dump;
        }
        ADD_FAILURE() << "no entry for " << building;
        return dump;
    }

    e2e::TempDir dir;
    std::unique_ptr<e2e::Control> game;
};

TEST_F(CastleWindowsE2E, APlayerBuildsRebuildsAndBuysASkin) {
    {
        auto prefs = Engine::PrefStore::Open(dir.path());
        // The second level, its first hut emptied in an earlier visit; the tutorial's two castle-upgrade
        // steps are behind the player (the second would close the royal window), its rebuild step is not.
        prefs->SetString("Save", R"({"soft":3000,"hard":500,"level":1,"monsterSpawners":[{"name":"1","count":999}],)"
                                 R"("firstUpgradeButton":true,"clickUpgradeButton":true})");
        prefs->SetInt("UserAcceptTerms", 1);
        ASSERT_TRUE(prefs->Save());
    }
    Start();
    json dump = ReachLevel();
    ASSERT_EQ(dump.value("scene", ""), "Lvl2");

    // The castle on the map opens the building list on the castle: building it costs nothing.
    dump = TapObject(dump, "castle_wall");
    const json* window = e2e::FindObject(dump, "HWBuildingInfo(Clone)");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TextOf(*window, "Price"), "0 ");
    Shot("e2e_building_info.png");
    dump = TapObject(dump, "Buy");
    for (const char* building : {"Barracks", "Forge"}) {
        dump = SelectEntry(dump, building);
        dump = TapObject(*e2e::FindObject(dump, "HWBuildingInfo(Clone)"), "Buy");
    }
    // The forge's action opens the inventory on its forge page.
    dump = SelectEntry(dump, "Forge");
    dump = TapObject(*e2e::FindObject(dump, "HWBuildingInfo(Clone)"), "Training");
    ASSERT_NE(e2e::FindObject(dump, "HWInventory(Clone)"), nullptr);
    Shot("e2e_forge_page.png");
    dump = TapObject(*e2e::FindObject(dump, "HWInventory(Clone)"), "Close", 60);
    dump = TapObject(*e2e::FindObject(dump, "HWBuildingInfo(Clone)"), "Close", 60);
    ASSERT_EQ(e2e::FindObject(dump, "HWBuildingInfo(Clone)"), nullptr);

    // The fallen hut's ruin: rebuilt (free until the tutorial's rebuild step).
    dump = TapObject(dump, "h1");
    window = e2e::FindObject(dump, "HWReBildingInfo(Clone)");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TextOf(*window, "Name"), "Rebuild to Copper Mine");
    Shot("e2e_rebuild.png");
    dump = TapObject(*window, "Buy", 60);
    EXPECT_EQ(e2e::FindObject(dump, "HWReBildingInfo(Clone)"), nullptr);

    // The kingdom sign: the castle screen, the castle's royal window, its skins.
    dump = TapObject(dump, "Kingdom", 60);
    const json* kingdom = e2e::FindObject(dump, "HWKingdom(Clone)");
    ASSERT_NE(kingdom, nullptr);
    EXPECT_EQ(BarAlpha(dump, "ButtonBattle"), 1);  // the bar leads back to the battle map
    EXPECT_EQ(BarAlpha(dump, "ButtonCastle"), 0);
    Shot("e2e_kingdom.png");
    dump = Tap(e2e::RectCentre(*e2e::FindObject(*e2e::FindObject(*kingdom, "Buildings"), "Castle")), 30);
    window = e2e::FindObject(dump, "HWRayalBuilding(Clone)");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TextOf(*window, "Level"), "1");
    Shot("e2e_royal.png");
    // The castle's next level, paid in coins.
    dump = TapObject(*window, "Upgrade", 30);
    window = e2e::FindObject(dump, "HWRayalBuilding(Clone)");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TextOf(*window, "Level"), "2");
    Shot("e2e_royal_upgraded.png");
    dump = TapObject(*window, "Skins", 30);
    window = e2e::FindObject(dump, "HWBuildingSkins(Clone)");
    ASSERT_NE(window, nullptr);
    Shot("e2e_skins.png");
    const json& rows = e2e::FindObject(*window, "Rows")->at("children");
    ASSERT_EQ(rows.size(), 3u);
    dump = TapObject(rows[2], "Buy", 90);
    EXPECT_EQ(e2e::FindObject(dump, "HWBuildingSkins(Clone)"), nullptr);
    EXPECT_EQ(e2e::FindObject(dump, "HWRayalBuilding(Clone)"), nullptr);
    // The bar's battle button closes the castle screen.
    dump = TapObject(*e2e::FindObject(dump, "HPBottom"), "ButtonBattle", 60);
    EXPECT_EQ(e2e::FindObject(dump, "HWKingdom(Clone)"), nullptr);
    EXPECT_EQ(BarAlpha(dump, "ButtonCastle"), 1);
    ASSERT_EQ(game->Finish(), 0);

    const Saver saver = StoredSave(dir);
    for (const char* id : {"Castle", "Barracks", "Forgery", "Copper", "Tax"})
        EXPECT_NE(SlotOf(saver, id), nullptr) << id;
    ASSERT_NE(SlotOf(saver, "Castle"), nullptr);
    EXPECT_EQ(SlotOf(saver, "Castle")->selected, 2);
    EXPECT_EQ(SlotOf(saver, "Castle")->level, 1);
    EXPECT_TRUE(SlotOf(saver, "Castle")->hasLux);
    EXPECT_EQ(saver.hard, 200);
    EXPECT_EQ(saver.rebuilded, std::vector<std::string>{"Copper"});
    EXPECT_LT(saver.soft, 3000);  // the barracks, the forge and the castle's next level were paid for

    // After a restart the castle screen shows the bought look and the ruin stands rebuilt.
    Start();
    dump = ReachLevel();
    const json* ruin = e2e::FindObject(*e2e::FindObject(dump, "h1"), "Ruin");
    ASSERT_NE(ruin, nullptr);
    EXPECT_FALSE((*ruin)["active"].get<bool>());
    dump = TapObject(dump, "Kingdom", 60);
    kingdom = e2e::FindObject(dump, "HWKingdom(Clone)");
    ASSERT_NE(kingdom, nullptr);
    EXPECT_NE(e2e::FindObject(*kingdom, "KingdomCastle_3"), nullptr);
    ASSERT_EQ(game->Finish(), 0);
}

}  // namespace
