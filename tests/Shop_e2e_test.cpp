// The shop, the boosts and the offline income through the real binary: a
// save with gems buys medical kits in the shop and uses one on the heroes in
// the field; a second run of the same data folder two hours of device clock
// later offers the castle's income for the time away and pays it once.
// Pictures go to $WICKER_SHOP_PNG_DIR when set.
#include "platform/serial/JsonRecord.h"
#include "platform/storage/PrefStore.h"
#include "shell/Saver.h"
#include "shell/SaverAsset.h"
#include "tests/Control.h"
#include "tests/E2E.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

bool Active(const json* o) { return o && o->value("active", false) && o->value("alpha", 1.0) > 0; }

// The first card of the shop whose title (either of its header labels) is `title`.
const json* Card(const json& node, const std::string& title) {
    if (node.value("name", "") == "ItemShop(Clone)" && node.value("active", false))
        for (const char* label : {"Header", "HeaderV2"})
            if (const json* h = e2e::FindObject(node, label); Active(h) && h->value("text", "") == title) return &node;
    for (const char* key : {"objects", "children"})
        if (node.contains(key))
            for (const json& child : node[key])
                if (const json* found = Card(child, title)) return found;
    return nullptr;
}

int SavedInt(const std::filesystem::path& dir, const char* field) {
    const auto stored = e2e::ReadPrefString(dir, "Save");
    if (!stored) return -1;
    return json::parse(*stored).value(field, -1);
}

struct Game {
    explicit Game(const e2e::TempDir& dir)
        : control({"--data-dir", dir.path().string(), "--size", "540x960", "--seed", "3", "--fixed-dt", "0.05"}) {}
    void Step(int frames) {
        control.Send("step " + std::to_string(frames));
        dump = control.Dump();
    }
    void Tap(const json* o) {
        ASSERT_NE(o, nullptr);
        control.Send("tap " + e2e::RectCentre(*o));
        Step(10);
    }
    // Taps reward popups away until none is left.
    void ClosePopups() {
        for (int i = 0; i < 20; ++i) {
            const json* popup = e2e::FindObject(dump, "HWFeedback(Clone)");
            if (!Active(popup)) return;
            if (Active(e2e::FindObject(*popup, "TapToContinue"))) control.Send("tap 270 480");
            Step(20);
        }
    }
    e2e::Control control;
    json dump;
};

void WriteSave(const e2e::TempDir& dir, int level, int gems) {
    auto prefs = Engine::PrefStore::Open(dir.path());
    prefs->SetString("Save", R"({"soft":300,"hard":)" + std::to_string(gems) + R"(,"xp":0,"level":)" +
                                 std::to_string(level) + R"(,"savedSlots":[{"name":"Castle","level":0}]})");
    prefs->SetInt("UserAcceptTerms", 1);
    ASSERT_TRUE(prefs->Save());
}

std::string Shot(const e2e::TempDir& dir, const std::string& name) {
    const char* keep = std::getenv("WICKER_SHOP_PNG_DIR");
    return keep && *keep ? std::string(keep) + "/" + name : dir.File(name);
}

TEST(ShopE2E, GemsBuyMedicalKitsInTheShopAndOneHealsTheHeroesInTheField) {
    e2e::TempDir dir;
    WriteSave(dir, 2, 50);
    Game game(dir);
    ASSERT_TRUE(game.control.Started());
    game.Step(120);
    game.control.Send("screenshot " + Shot(dir, "e2e_hud_boosts.png"));
    const json* kit = e2e::FindObject(game.dump, "TicketBoostMedical");
    ASSERT_TRUE(Active(kit)) << game.control.Log();
    EXPECT_TRUE(Active(e2e::FindObject(*kit, "Add")));  // none owned: the plus offers the shop

    game.Tap(e2e::FindObject(game.dump, "AddGems"));
    ASSERT_TRUE(Active(e2e::FindObject(game.dump, "HPShop"))) << game.control.Log();
    game.control.Send("screenshot " + Shot(dir, "e2e_shop.png"));
    game.Tap(Card(game.dump, "Medical Kit"));
    game.Step(20);
    game.control.Send("screenshot " + Shot(dir, "e2e_shop_bought.png"));
    game.ClosePopups();
    game.Tap(e2e::FindObject(*e2e::FindObject(game.dump, "HPShop"), "Close"));
    EXPECT_FALSE(Active(e2e::FindObject(game.dump, "HPShop")));

    kit = e2e::FindObject(game.dump, "TicketBoostMedical");
    ASSERT_NE(kit, nullptr);
    EXPECT_EQ(e2e::FindObject(*kit, "Count")->value("text", ""), "x3");
    game.Tap(e2e::FindObject(*kit, "Cell"));
    game.Step(20);
    game.control.Send("screenshot " + Shot(dir, "e2e_boost_cooldown.png"));
    kit = e2e::FindObject(game.dump, "TicketBoostMedical");
    EXPECT_EQ(e2e::FindObject(*kit, "Count")->value("text", ""), "x2");
    EXPECT_TRUE(Active(e2e::FindObject(*kit, "Timer")));
    EXPECT_EQ(game.control.Finish(), 0);
    EXPECT_EQ(SavedInt(dir.path(), "hard"), 41);
    EXPECT_EQ(Engine::PrefStore::Open(dir.path())->GetInt("BoostMedical", -1), 2);
}

TEST(ShopE2E, TwoHoursAwayOfferTheCastlesIncomeOnTheNextStartAndPayItOnce) {
    e2e::TempDir dir;
    WriteSave(dir, 1, 20);
    {
        Game first(dir);
        ASSERT_TRUE(first.control.Started());
        first.Step(200);  // the income stamp is written every 5 s of play
        EXPECT_FALSE(Active(e2e::FindObject(first.dump, "HWWelcomeBack(Clone)")));
        EXPECT_EQ(first.control.Finish(), 0);
    }
    const int coinsBefore = SavedInt(dir.path(), "soft");
    {
        Game second(dir);
        ASSERT_TRUE(second.control.Started());
        second.control.Send("clock +7200");
        second.Step(100);
        const json* window = e2e::FindObject(second.dump, "HWWelcomeBack(Clone)");
        ASSERT_TRUE(Active(window)) << second.control.Log();
        second.control.Send("screenshot " + Shot(dir, "e2e_welcome_back.png"));
        const std::string text = e2e::FindObject(*window, "Business")->value("text", "");
        EXPECT_NE(text.find("earned"), std::string::npos) << text;
        const std::string take = e2e::RectCentre(*e2e::FindObject(*window, "Take"));
        second.control.Send("tap " + take);
        second.Step(10);
        second.control.Send("tap " + take);  // a second tap where the button was pays nothing
        second.Step(10);
        second.Step(60);
        second.ClosePopups();
        EXPECT_FALSE(Active(e2e::FindObject(second.dump, "HWWelcomeBack(Clone)")));
        EXPECT_EQ(second.control.Finish(), 0);
    }
    const int paid = SavedInt(dir.path(), "soft") - coinsBefore;
    EXPECT_GT(paid, 0);
    {
        Game third(dir);  // no time away: nothing offered
        ASSERT_TRUE(third.control.Started());
        third.Step(100);
        EXPECT_FALSE(Active(e2e::FindObject(third.dump, "HWWelcomeBack(Clone)")));
        EXPECT_EQ(third.control.Finish(), 0);
    }
    EXPECT_GE(SavedInt(dir.path(), "soft"), coinsBefore + paid);
    // One claim reported, of the amount paid.
    std::vector<std::string> claims;
    for (const json& line : e2e::ReadAnalytics(dir.path()))
        if (line.value("event", "") == "currencyget" && line["params"].value("placement", "") == "WelcomeBack")
            claims.push_back(line["params"].value("value", ""));
    EXPECT_EQ(claims, std::vector<std::string>{std::to_string(paid)});
}

}  // namespace
