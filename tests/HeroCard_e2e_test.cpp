// The hero card through the real binary: a hero tapped on the field opens its
// card, and the level-up purchase raises the hero's level and its stats on the
// field, spending mana and coins and reporting both.
#include "platform/storage/PrefStore.h"
#include "tests/Control.h"
#include "tests/E2E.h"
#include "tests/LevelE2E.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// The first hero unit of the field.
const json* FirstHero(const json& dump) {
    const json* field = e2e::FindObject(dump, "Heroes");
    return field && !(*field)["children"].empty() ? &(*field)["children"][0] : nullptr;
}

TEST(HeroCardE2E, ATappedHeroOpensItsCardAndTheLevelUpRaisesItOnTheField) {
    e2e::TempDir dir;
    {
        auto prefs = Engine::PrefStore::Open(dir.path());
        prefs->SetString("Save", R"({"soft":150,"xp":100})");
        prefs->SetInt("UserAcceptTerms", 1);
        ASSERT_TRUE(prefs->Save());
    }
    e2e::Control game({"--data-dir", dir.path().string(), "--size", "540x960"});
    ASSERT_TRUE(game.Started());
    json dump = e2e::ReachLevelPastBanner(game);
    const json* hero = FirstHero(dump);
    ASSERT_NE(hero, nullptr) << game.Log();
    game.Send("tap " + e2e::TapPoint(*hero));
    game.Send("step 30");
    dump = game.Dump();
    const json* card = e2e::FindObject(dump, "HWUnitInfo(Clone)");
    ASSERT_NE(card, nullptr) << game.Log();
    // The card is the one window a hero tap opens, and the tutorial's hint
    // on the field steps aside while it is open.
    EXPECT_EQ(e2e::FindObject(dump, "HeroPanel"), nullptr);
    const json* hints = e2e::FindObject(dump, "TutorHints");
    ASSERT_NE(hints, nullptr);
    EXPECT_EQ(hints->value("alpha", 1.0), 0.0);
    EXPECT_EQ(e2e::TextOf(*card, "Level"), "1");
    EXPECT_EQ(e2e::TextOf(*card, "Class"), "Adventurer");
    const std::string hpBefore = e2e::TextOf(*card, "Now0");
    const std::string hpNext = e2e::TextOf(*card, "Next0");
    e2e::KeepShot(game, dir, "e2e_hero_card.png");

    game.Send("tap " + e2e::RectCentre(*e2e::FindObject(*card, "BtnUpgrade")));
    game.Send("step 30");
    dump = game.Dump();
    card = e2e::FindObject(dump, "HWUnitInfo(Clone)");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(e2e::TextOf(*card, "Level"), "2");
    EXPECT_EQ(e2e::TextOf(*card, "Now0"), hpNext);
    EXPECT_NE(hpBefore, hpNext);
    // The hero on the field shows its new level and its raised hit points.
    hero = FirstHero(dump);
    ASSERT_NE(hero, nullptr);
    const json* level = e2e::FindObject(*hero, "Level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(e2e::TextOf(*level, "Text"), "Lvl.2");
    const json* bar = e2e::FindObject(*hero, "HealthBar");
    ASSERT_NE(bar, nullptr);
    const std::string health = e2e::TextOf(*bar, "Label");
    EXPECT_EQ(health.substr(health.find('/') + 1), hpNext);

    game.Send("tap " + e2e::RectCentre(*e2e::FindObject(*card, "BtnClose")));
    game.Send("step 60");
    EXPECT_EQ(e2e::FindObject(game.Dump(), "HWUnitInfo(Clone)"), nullptr);
    EXPECT_EQ(game.Finish(), 0) << game.Log();

    const json save = json::parse(e2e::ReadPrefString(dir.path(), "Save").value_or("{}"));
    EXPECT_EQ(save.value("xp", -1), 0);
    EXPECT_EQ(save.value("soft", -1), 140);
    std::vector<std::string> reported;
    for (const json& line : e2e::ReadAnalytics(dir.path())) {
        const std::string event = line.value("event", "");
        const json& p = line.at("params");
        if (event == "currencyspend" && p.value("item", "") == "upgradeUnit")
            reported.push_back(event + " " + p.value("value", "") + " " + p.value("total", ""));
        if (event == "hero_upgrade") reported.push_back(event + " " + p.value("hero_level", ""));
    }
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.front(), "currencyspend 10 140");
    EXPECT_NE(std::find(reported.begin(), reported.end(), "hero_upgrade 2"), reported.end());
}

}  // namespace
