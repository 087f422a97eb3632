// Training and class change through the real binary: with the barracks and
// the archery built, the hero card's class button opens the window; three
// heroes are trained into one, which is then changed into an archer and
// stands on the field again with its name, level and items.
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

void Tap(e2e::Control& game, const json& object, int frames = 10) {
    game.Send("tap " + e2e::RectCentre(object));
    game.Send("step " + std::to_string(frames));
}

// The heads of the window's row, in order.
std::vector<const json*> Heads(const json& window) {
    std::vector<const json*> heads;
    if (const json* row = e2e::FindObject(window, "Heads"))
        for (const json& head : (*row)["children"]) heads.push_back(&head);
    return heads;
}

TEST(TrainingE2E, ThreeHeroesTrainIntoOneThatThenBecomesAnArcher) {
    e2e::TempDir dir;
    {
        auto prefs = Engine::PrefStore::Open(dir.path());
        prefs->SetString("Save",
                         R"({"soft":500,"hard":20,)"
                         R"("savedSlots":[{"name":"Barracks","level":0},{"name":"Archer","level":0}],)"
                         R"("heroes":[{"name":"hero1","level":2},{"name":"hero2","level":4,"weapon":"Sword2|1"},)"
                         R"({"name":"hero3","level":3,"armor":"Armor2|0"}]})");
        prefs->SetInt("UserAcceptTerms", 1);
        ASSERT_TRUE(prefs->Save());
    }
    e2e::Control game({"--data-dir", dir.path().string(), "--size", "540x960"});
    ASSERT_TRUE(game.Started());
    json dump = e2e::ReachLevelPastBanner(game);
    const json* field = e2e::FindObject(dump, "Heroes");
    ASSERT_TRUE(field && !(*field)["children"].empty()) << game.Log();
    game.Send("tap " + e2e::TapPoint((*field)["children"][0]));
    game.Send("step 30");
    dump = game.Dump();
    const json* card = e2e::FindObject(dump, "HWUnitInfo(Clone)");
    ASSERT_NE(card, nullptr) << game.Log();
    Tap(game, *e2e::FindObject(*card, "BtnClassChange"), 40);

    dump = game.Dump();
    const json* window = e2e::FindObject(dump, "HWTrainingHeroAndChangeClass(Clone)");
    ASSERT_NE(window, nullptr) << game.Log();
    Tap(game, *e2e::FindObject(*window, "TabTraining"), 60);
    // The three saved heroes lead the head row (classless, highest level first).
    for (int i = 0; i < 3; ++i) {
        dump = game.Dump();
        window = e2e::FindObject(dump, "HWTrainingHeroAndChangeClass(Clone)");
        const auto heads = Heads(*window);
        ASSERT_GT(heads.size(), static_cast<size_t>(i));
        Tap(game, *heads[static_cast<size_t>(i)], 5);
    }
    dump = game.Dump();
    window = e2e::FindObject(dump, "HWTrainingHeroAndChangeClass(Clone)");
    // The tutorial's hint on the field steps aside while the window is open.
    const json* hints = e2e::FindObject(dump, "TutorHints");
    ASSERT_NE(hints, nullptr);
    EXPECT_EQ(hints->value("alpha", 1.0), 0.0);
    e2e::KeepShot(game, dir, "e2e_training.png");
    Tap(game, *e2e::FindObject(*window, "BtnUpgrade"), 300);

    dump = game.Dump();
    window = e2e::FindObject(dump, "HWTrainingHeroAndChangeClass(Clone)");
    ASSERT_NE(window, nullptr);
    Tap(game, *e2e::FindObject(*window, "TabChangeClass"), 30);
    dump = game.Dump();
    window = e2e::FindObject(dump, "HWTrainingHeroAndChangeClass(Clone)");
    // The warrior heads the change row.
    const auto heads = Heads(*window);
    ASSERT_FALSE(heads.empty());
    Tap(game, *heads[0], 5);
    Tap(game, *e2e::FindObject(*e2e::FindObject(*window, "ChangeClass"), "Right"), 5);
    e2e::KeepShot(game, dir, "e2e_class_change.png");
    dump = game.Dump();
    window = e2e::FindObject(dump, "HWTrainingHeroAndChangeClass(Clone)");
    Tap(game, *e2e::FindObject(*window, "BtnChange"), 300);
    // On the field the changed hero is drawn as an archer.
    dump = game.Dump();
    field = e2e::FindObject(dump, "Heroes");
    ASSERT_NE(field, nullptr);
    std::vector<std::string> archers;
    for (const json& unit : (*field)["children"]) {
        const json* armature = e2e::FindObject(unit, "Armature");
        const json* bar = e2e::FindObject(unit, "HealthBar");
        const json* label = bar ? e2e::FindObject(*bar, "Label") : nullptr;
        if (armature && !(*armature)["children"].empty() &&
            (*armature)["children"][0].value("name", "").find("Archer") != std::string::npos)
            archers.push_back(label ? label->value("text", "") : "");
    }
    ASSERT_EQ(archers.size(), 1u);
    // The archer table's level-5 row (186) plus the archery's class bonus, at full health.
    const std::string& hp = archers[0];
    EXPECT_EQ(hp.substr(0, hp.find('/')), hp.substr(hp.find('/') + 1));
    EXPECT_GE(std::stoi(hp.substr(hp.find('/') + 1)), 186);
    EXPECT_EQ(game.Finish(), 0) << game.Log();

    const json save = json::parse(e2e::ReadPrefString(dir.path(), "Save").value_or("{}"));
    EXPECT_EQ(save.value("soft", -1), 500 - 180);
    EXPECT_EQ(save.value("hard", -1), 20 - 5);
    const json& heroes = save.at("heroes");
    ASSERT_GE(heroes.size(), 3u);
    // hero2 (the highest level) kept its record and items; the other two are consumed.
    EXPECT_EQ(heroes[1].value("rank", ""), "Archer");
    EXPECT_EQ(heroes[1].value("level", -1), 4);
    EXPECT_EQ(heroes[1].value("weapon", ""), "Sword2|1");
    EXPECT_FALSE(heroes[1].value("consumed", true));
    EXPECT_TRUE(heroes[0].value("consumed", false));
    EXPECT_TRUE(heroes[2].value("consumed", false));
    const std::vector<std::string> inventory = save.value("inventory", std::vector<std::string>{});
    EXPECT_NE(std::find(inventory.begin(), inventory.end(), "Armor2|0"), inventory.end());
    std::vector<std::string> got;
    for (const json& line : e2e::ReadAnalytics(dir.path()))
        if (line.value("event", "") == "hero_get" && line.value("service", "") == "metrics")
            got.push_back(line["params"].value("hero_class", "") + " " + line["params"].value("placement", ""));
    EXPECT_NE(std::find(got.begin(), got.end(), "Warrior spawn"), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), "Archer change"), got.end());
}

}  // namespace
