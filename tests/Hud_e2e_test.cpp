// The level screen's two HUD panels through the real binary: the bottom bar
// swaps between the castle and the battle buttons and explains the training
// button; the top bar holds the wallets with their "+" buttons.
#include "platform/storage/PrefStore.h"
#include "tests/Control.h"
#include "tests/E2E.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using nlohmann::json;

json ReachLevel(e2e::Control& game) {
    json dump = json::object();
    for (int i = 0; i < 40 && dump.value("scene", "") != "Lvl1"; ++i) {
        game.Send("step 15");
        dump = game.Dump();
        if (!dump.is_object()) return json::object();
    }
    game.Send("step 30");
    return game.Dump();
}

// The object's canvas-group alpha as the dump gives it (1 when not faded).
double Alpha(const json& dump, const std::string& name) {
    const json* object = e2e::FindObject(dump, name);
    return object ? object->value("alpha", 1.0) : -1.0;
}

void Shot(e2e::Control& game, const e2e::TempDir& dir, const std::string& name) {
    const char* keep = std::getenv("WICKER_HUD_PNG_DIR");
    EXPECT_EQ(game.Send("screenshot " + (keep ? std::string(keep) + "/" + name : dir.File(name))), "ok");
}

// Only the tutorial sets "spendXp"; a save past that step starts here.
TEST(HudE2E, TheBottomBarSwapsCastleAndBattleAndTheTopBarShowsTheWallets) {
    e2e::TempDir dir;
    {
        auto prefs = Engine::PrefStore::Open(dir.path());
        prefs->SetString("Save", R"({"soft":1250,"hard":35,"level":0,"spendXp":true,)"
                                 R"("savedSlots":[{"name":"Castle","level":0}]})");
        prefs->SetInt("UserAcceptTerms", 1);
        ASSERT_TRUE(prefs->Save());
    }
    e2e::Control game({"--data-dir", dir.path().string(), "--size", "540x960"});
    ASSERT_TRUE(game.Started());
    json dump = ReachLevel(game);
    ASSERT_EQ(dump.value("scene", ""), "Lvl1") << game.Log();

    const json* coins = e2e::FindObject(dump, "Coins");
    ASSERT_NE(coins, nullptr);
    EXPECT_NE(e2e::FindObject(*coins, "AddCoin"), nullptr);
    const json* gems = e2e::FindObject(dump, "Gems");
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(e2e::FindObject(*gems, "Amount")->value("text", ""), "35");
    EXPECT_EQ(Alpha(dump, "TicketBonusGameSpeed"), 0);  // the first level has no game-speed ticket
    EXPECT_EQ(Alpha(dump, "ButtonCastle"), 1);
    EXPECT_EQ(Alpha(dump, "ButtonBattle"), 0);
    Shot(game, dir, "e2e_hud_battle.png");

    const json* castle = e2e::FindObject(dump, "ButtonCastle");
    game.Send("tap " + e2e::RectCentre(*castle));
    game.Send("step 30");
    dump = game.Dump();
    EXPECT_EQ(Alpha(dump, "ButtonCastle"), 0);
    EXPECT_EQ(Alpha(dump, "ButtonBattle"), 1);
    Shot(game, dir, "e2e_hud_castle.png");

    game.Send("tap " + e2e::RectCentre(*e2e::FindObject(dump, "ButtonBattle")));
    game.Send("step 30");
    dump = game.Dump();
    EXPECT_EQ(Alpha(dump, "ButtonCastle"), 1);
    EXPECT_EQ(Alpha(dump, "ButtonBattle"), 0);

    // No barracks yet: the training button opens nothing and pops its bubble.
    game.Send("tap " + e2e::RectCentre(*e2e::FindObject(dump, "ButtonTrain")));
    const json* bubble = nullptr;
    for (int i = 0; i < 20 && !(bubble && bubble->value("active", false)); ++i) {  // after the press animation
        game.Send("step 3");
        dump = game.Dump();
        bubble = e2e::FindObject(dump, "Bubble");
    }
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->value("active", false));
    EXPECT_EQ(e2e::FindObject(*bubble, "Text")->value("text", ""), "Build\nbarracks");
    EXPECT_EQ(e2e::FindObject(dump, "HWTrainingHeroAndChangeClass(Clone)"), nullptr);
    Shot(game, dir, "e2e_hud_train.png");
    EXPECT_EQ(game.Finish(), 0) << game.Log();
}

}  // namespace
