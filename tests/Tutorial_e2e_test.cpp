// The tutorial through the real binary: a new game is led by its hints from
// building the castle through the first fight and the level-up to the castle
// screen, each step reported once, and a later launch shows no finished hint.
#include "platform/storage/PrefStore.h"
#include "tests/Control.h"
#include "tests/E2E.h"
#include "tests/LevelE2E.h"
#include "tests/Play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// The object whose children hold one named `child`, searched depth-first.
const json* ParentOf(const json& node, const std::string& child) {
    // Both keys are tried so that the search can start from a whole dump as well as from one
    // object in it. The result points into `node`, so it is good only while that json lives
    // unchanged.
    for (const char* key : {"objects", "children"}) {
        if (!node.is_object() || !node.contains(key)) continue;
        for (const json& c : node[key]) {
            // The name is compared before going deeper, so the first match in depth-first order
            // wins. A caller that knows only what hangs on an object, such as the tutorial hand,
            // gets the object itself this way.
            if (c.value("name", "") == child) return &node;
            if (const json* found = ParentOf(c, child)) return found;
        }
    }
    return nullptr;
}

// "tutorial 3 upgrade" for every tutorial line of the analytics log.
std::vector<std::string> TutorialSteps(const e2e::TempDir& dir) {
    std::vector<std::string> steps;
    // Lines are kept in log order with repeats left in, so comparing the result with a list checks
    // the order and the count of reports too. An event "tutorial" with step "3" and step_name
    // "upgrade" gives "tutorial 3 upgrade".
    for (const json& line : e2e::ReadAnalytics(dir.path()))
        if (line.value("event", "") == "tutorial" || line.value("event", "") == "soft_tutorial")
            steps.push_back(line["event"].get<std::string>() + " " + line["params"].value("step", "") + " " +
                            line["params"].value("step_name", ""));
    return steps;
}

class TutorialE2E : public ::testing::Test {
protected:
    // Runs before each test body, so the terms are already accepted when the first game starts.
    // EXPECT is used because a fatal ASSERT cannot return from a constructor.
    TutorialE2E() {
        auto prefs = Engine::PrefStore::Open(dir.path());
        prefs->SetInt("UserAcceptTerms", 1);
        EXPECT_TRUE(prefs->Save());
    }
    // Returns a new dump by value. Assigning it to `dump` ends the life of each pointer found in
    // the previous one, so objects have to be looked up again after a step.
    json Step(e2e::Control& game, int frames) {
        game.Send("step " + std::to_string(frames));
        return game.Dump();
    }
    // Steps until `name` is shown, at most `frames`; the dump then.
    json AwaitShown(e2e::Control& game, const std::string& name, int frames) {
        json dump = game.Dump();
        // The dump is tested before each step, so an object already shown costs no frames. The
        // division gives the number of rounds: 60 frames are 6 rounds of 10. The last dump comes
        // back even if the object never appeared, so callers assert on it themselves.
        for (int i = 0; i < frames / 10 && !e2e::Active(e2e::FindObject(dump, name)); ++i) dump = Step(game, 10);
        return dump;
    }
    // The ASSERT leaves only this helper: a null object is recorded as a failure and no tap is
    // sent, but the calling test goes on.
    static void Tap(e2e::Control& game, const json* object) {
        ASSERT_NE(object, nullptr);
        game.Send("tap " + e2e::TapPoint(*object));
    }

    // Each test gets its own folder, and the launches within one test share it, which carries the
    // progress from one to the next. As a member it is built before the constructor's body, which
    // already writes to it.
    e2e::TempDir dir;
};

TEST_F(TutorialE2E, ANewGameIsLedByTheHintsToTheCastleScreenAndEachStepIsReportedOnce) {
    {
        // The enclosing block ends this game before the second one opens the same folder. Size and
        // seed are fixed so that the run can be repeated.
        e2e::Control game({"--data-dir", dir.path().string(), "--size", "540x960", "--seed", "3"});
        ASSERT_TRUE(game.Started());
        json dump = e2e::ReachLevelPastBanner(game);
        dump = AwaitShown(game, "TextUpgradeButton", 60);
        // The first hint: build the castle, with its prompt above.
        ASSERT_TRUE(e2e::Active(e2e::FindObject(dump, "TextUpgradeButton"))) << game.Log();
        EXPECT_EQ(e2e::Text(e2e::FindObject(dump, "TextUpgradeButton"), "Text"),
                  "Your Majesty, build and upgrade your castle: it earns the kingdom its coins!");
        e2e::KeepShot(game, dir, "e2e_tutorial_build.png");
        Tap(game, e2e::FindObject(dump, "BuildCastle"));
        dump = Step(game, 20);

        // The fight hint and a hand over the hut's monster.
        EXPECT_FALSE(e2e::Active(e2e::FindObject(dump, "TextUpgradeButton")));
        ASSERT_TRUE(e2e::Active(e2e::FindObject(dump, "TextFightButton")));
        // The hand is a child of the object it points at, so its parent is the monster to tap, and
        // the test needs no monster's name.
        const json* monster = ParentOf(dump, "TutorMapHand(Clone)");
        ASSERT_NE(monster, nullptr) << "no hand over a monster";
        e2e::KeepShot(game, dir, "e2e_tutorial_fight.png");
        Tap(game, monster);
        dump = Step(game, 40);
        const json* window = e2e::FindObject(dump, "HWMonsterInfo(Clone)");
        ASSERT_NE(window, nullptr) << game.Log();
        // Searched inside the window rather than the whole dump, so a hand elsewhere in the scene
        // cannot satisfy the check.
        EXPECT_TRUE(e2e::Active(e2e::FindObject(*window, "HandFightButton")));
        EXPECT_FALSE(e2e::Active(e2e::FindObject(dump, "TextFightButton")));
        // Opening the window must also take the hand off the map, otherwise two hints would point
        // at once.
        EXPECT_EQ(ParentOf(dump, "TutorMapHand(Clone)"), nullptr);
        Tap(game, e2e::FindObject(*window, "Action"));  // autofill
        dump = Step(game, 20);
        // The button keeps its name for both taps, and what it does depends on whether the squad
        // is filled. It is looked up afresh because `window` pointed into the dump just replaced.
        Tap(game, e2e::FindObject(dump, "Action"));  // attack
        dump = Step(game, 20);
        EXPECT_EQ(e2e::FindObject(dump, "HWMonsterInfo(Clone)"), nullptr);

        // The won fight's mana: the hand on the heroes button and the level-up hint.
        dump = AwaitShown(game, "TutorHero", 1200);
        ASSERT_TRUE(e2e::Active(e2e::FindObject(dump, "TutorHero"))) << game.Log();
        dump = Step(game, 200);  // the reward popups go
        ASSERT_TRUE(e2e::Active(e2e::FindObject(dump, "TextEquipButton")));
        EXPECT_EQ(e2e::Text(e2e::FindObject(dump, "TextEquipButton"), "Text"), "Level up your hero and gain power!");
        e2e::KeepShot(game, dir, "e2e_tutorial_level_up.png");
        Tap(game, e2e::FindObject(dump, "ButtonHeroes"));
        dump = Step(game, 30);
        const json* card = e2e::FindObject(dump, "HWUnitInfo(Clone)");
        ASSERT_NE(card, nullptr) << game.Log();
        const json* levelUp = e2e::FindObject(*card, "BtnUpgrade");
        ASSERT_NE(levelUp, nullptr);
        // The hand must sit below the upgrade button itself; a hand anywhere else on the card
        // would not do.
        EXPECT_NE(e2e::FindObject(*levelUp, "TutorHand(Clone)"), nullptr);
        EXPECT_FALSE(e2e::Active(e2e::FindObject(dump, "TutorHero")));
        Tap(game, levelUp);
        dump = Step(game, 20);

        // With 30 coins the hand moves to the castle button, which leads to the castle screen.
        ASSERT_TRUE(e2e::Active(e2e::FindObject(dump, "TutorCastle")));
        // The step after the level-up tap replaced the dump, so the card is found again before its
        // close button is used.
        card = e2e::FindObject(dump, "HWUnitInfo(Clone)");
        ASSERT_NE(card, nullptr);
        Tap(game, e2e::FindObject(*card, "BtnClose"));
        dump = Step(game, 40);
        // Short of mana, the level-up opened the shop behind the card.
        if (const json* shop = e2e::FindObject(dump, "HPShop"); e2e::Active(shop)) {
            Tap(game, e2e::FindObject(*shop, "Close"));
            dump = Step(game, 40);
        }
        Tap(game, e2e::FindObject(dump, "ButtonCastle"));
        dump = Step(game, 60);
        const json* kingdom = e2e::FindObject(dump, "HWKingdom(Clone)");
        ASSERT_NE(kingdom, nullptr) << game.Log();
        EXPECT_FALSE(e2e::Active(e2e::FindObject(dump, "TutorCastle")));
        EXPECT_EQ(e2e::Text(e2e::FindObject(dump, "TextWaitButton"), "Text"),
                  "Welcome to the Kingdom! Here you can build and upgrade useful buildings for you!");
        const json* castle = e2e::FindObject(*kingdom, "Castle");
        ASSERT_NE(castle, nullptr);
        // The hand is looked for under the castle building, which is also the object tapped next.
        EXPECT_NE(e2e::FindObject(*castle, "TutorHand(Clone)"), nullptr);
        e2e::KeepShot(game, dir, "e2e_tutorial_kingdom.png");
        Tap(game, castle);
        dump = Step(game, 40);
        const json* royal = e2e::FindObject(dump, "HWRayalBuilding(Clone)");
        ASSERT_NE(royal, nullptr) << game.Log();
        EXPECT_TRUE(e2e::Active(e2e::FindObject(*royal, "Hand")));
        EXPECT_FALSE(e2e::Active(e2e::FindObject(dump, "TextWaitButton")));
        EXPECT_TRUE(e2e::Active(e2e::FindObject(dump, "TextUpgradeButton")));
        e2e::KeepShot(game, dir, "e2e_tutorial_royal.png");
        // The exit code is checked here, and the analytics log is read only after the game's block
        // has ended.
        EXPECT_EQ(game.Finish(), 0);
    }
    // The order is that of the reports, not of the step numbers: 3, 4, then 2. The comparison is
    // exact, so a missing, repeated or extra line fails it.
    const std::vector<std::string> steps{"tutorial 3 upgrade", "tutorial 4 fight", "tutorial 2 get coins"};
    EXPECT_EQ(TutorialSteps(dir), steps);

    // A later launch shows none of the finished hints and reports nothing again.
    e2e::Control game({"--data-dir", dir.path().string(), "--size", "540x960", "--seed", "3"});
    json dump = e2e::ReachLevelPastBanner(game);
    dump = Step(game, 60);
    for (const char* hint : {"TextUpgradeButton", "TextFightButton", "TextEquipButton"})
        EXPECT_FALSE(e2e::Active(e2e::FindObject(dump, hint))) << hint;
    EXPECT_EQ(game.Finish(), 0);
    // The log still holds the first launch's three lines, so a step reported again would show up
    // as a fourth.
    EXPECT_EQ(TutorialSteps(dir), steps);
}

TEST_F(TutorialE2E, AfterTheItemStepTheFallenHutsRuinIsPointedAtAndItsRebuildIsReportedOnce) {
    {
        auto prefs = Engine::PrefStore::Open(dir.path());
        // The second level, its first hut (guarding a copper mine) emptied in an earlier visit; the tutorial
        // is done up to the item step.
        prefs->SetString("Save", R"({"soft":500,"level":1,"monsterSpawners":[{"name":"1","count":999}],)"
                                 R"("savedSlots":[{"name":"Castle","level":1}],"showHandCastleButton":true,)"
                                 R"("firstUpgradeButton":true,"clickCastleButton":true,"clickUpgradeButton":true,)"
                                 R"("ShowMosterWinButton":true,"clickFightButton":true,"newItem":true,)"
                                 R"("pointItem":true,"itemClick":true,"spendXp":true})");
        ASSERT_TRUE(prefs->Save());
    }
    e2e::Control game({"--data-dir", dir.path().string(), "--size", "540x960", "--seed", "3"});
    ASSERT_TRUE(game.Started());
    json dump = json::object();
    // The empty object has no scene, so at least one step is made. The wait ends at the scene
    // change or after 40 rounds of 15 frames, 600 in all, and the next line tells the two apart.
    for (int i = 0; i < 40 && dump.value("scene", "") != "Lvl2"; ++i) dump = Step(game, 15);
    ASSERT_EQ(dump.value("scene", ""), "Lvl2");
    dump = Step(game, 30);
    // The banner is tapped away only if it is up, since it may already have gone after the 30
    // frames.
    if (const json* banner = e2e::FindObject(dump, "Banner"); e2e::Active(banner)) {
        Tap(game, banner);
        dump = Step(game, 60);
    }
    ASSERT_TRUE(e2e::Active(e2e::FindObject(dump, "TextWaitButton"))) << game.Log();
    EXPECT_EQ(e2e::Text(e2e::FindObject(dump, "TextWaitButton"), "Text"),
              "Your Majesty, we have found a stock of precious metals in the monsters' den. Give the order and your "
              "men will organize the extraction.");
    const json* ruin = ParentOf(dump, "TutorMapHand(Clone)");
    ASSERT_NE(ruin, nullptr);
    // The hand's parent must be the emptied hut's ruin, not just some object on the map.
    EXPECT_EQ(ruin->value("name", ""), "h1");
    e2e::KeepShot(game, dir, "e2e_tutorial_rebuild.png");
    Tap(game, ruin);
    dump = Step(game, 30);
    const json* window = e2e::FindObject(dump, "HWReBildingInfo(Clone)");
    ASSERT_NE(window, nullptr) << game.Log();
    EXPECT_FALSE(e2e::Active(e2e::FindObject(dump, "TextWaitButton")));
    Tap(game, e2e::FindObject(*window, "Buy"));
    dump = Step(game, 60);
    // A finished purchase closes the window and takes the hand away, so both must be absent from
    // the new dump.
    EXPECT_EQ(e2e::FindObject(dump, "HWReBildingInfo(Clone)"), nullptr);
    EXPECT_EQ(ParentOf(dump, "TutorMapHand(Clone)"), nullptr);
    EXPECT_EQ(game.Finish(), 0);
    // The steps flagged as done in the save add no lines, so the rebuild is the only report
    // expected.
    EXPECT_EQ(TutorialSteps(dir), std::vector<std::string>{"soft_tutorial 1 rebuild"});
}

TEST_F(TutorialE2E, TheFirstItemIsLedFromTheHeroCardToItsEquipButtonAndReportedOnce) {
    {
        auto prefs = Engine::PrefStore::Open(dir.path());
        // The first level won with its last monster's item, which the hint asked to equip; then a relaunch.
        prefs->SetString("Save", R"({"soft":500,"level":1,"inventory":["Sword2|0"],)"
                                 R"("savedSlots":[{"name":"Castle","level":0}],"clickUpgradeButton":true,)"
                                 R"("ShowMosterWinButton":true,"clickFightButton":true,"newItem":true})");
        ASSERT_TRUE(prefs->Save());
    }
    e2e::Control game({"--data-dir", dir.path().string(), "--size", "540x960", "--seed", "3"});
    ASSERT_TRUE(game.Started());
    json dump = json::object();
    // Waits up to 600 frames for the second level, as in the test above.
    for (int i = 0; i < 40 && dump.value("scene", "") != "Lvl2"; ++i) dump = Step(game, 15);
    dump = Step(game, 30);
    if (const json* banner = e2e::FindObject(dump, "Banner"); e2e::Active(banner)) {
        Tap(game, banner);
        dump = Step(game, 60);
    }
    // The hint comes back in the next scene.
    ASSERT_TRUE(e2e::Active(e2e::FindObject(dump, "TutorHero"))) << game.Log();
    EXPECT_EQ(e2e::Text(e2e::FindObject(dump, "TextEquipButton"), "Text"),
              "Well done! You have returned a stolen weapon. Now go and equip your hero with it!");
    Tap(game, e2e::FindObject(dump, "ButtonHeroes"));
    dump = Step(game, 30);
    const json* card = e2e::FindObject(dump, "HWUnitInfo(Clone)");
    ASSERT_NE(card, nullptr) << game.Log();
    EXPECT_FALSE(e2e::Active(e2e::FindObject(dump, "TutorHero")));
    EXPECT_FALSE(e2e::Active(e2e::FindObject(dump, "TextEquipButton")));
    // From here the hand is followed through three windows: the hero card, the inventory and the
    // item card. Each must hold it before the next tap.
    ASSERT_NE(ParentOf(*card, "TutorHand(Clone)"), nullptr);
    e2e::KeepShot(game, dir, "e2e_tutorial_slot.png");
    Tap(game, e2e::FindObject(*card, "BtnItems"));
    dump = Step(game, 30);
    const json* inventory = e2e::FindObject(dump, "HWInventory(Clone)");
    ASSERT_NE(inventory, nullptr) << game.Log();
    // The cell is identified by the hand on it, so the test does not depend on where the inventory
    // puts the sword.
    const json* cell = ParentOf(*inventory, "TutorHand(Clone)");
    ASSERT_NE(cell, nullptr);
    e2e::KeepShot(game, dir, "e2e_tutorial_cell.png");
    Tap(game, cell);
    dump = Step(game, 30);
    const json* itemCard = e2e::FindObject(dump, "HWItemInfo(Clone)");
    ASSERT_NE(itemCard, nullptr) << game.Log();
    const json* equip = ParentOf(*itemCard, "TutorHand(Clone)");
    ASSERT_NE(equip, nullptr);
    // The name is copied because `equip` points into a dump that the next step replaces, and the
    // button must be found again afterwards.
    const std::string equipName = equip->value("name", "");
    e2e::KeepShot(game, dir, "e2e_tutorial_equip.png");
    Tap(game, equip);
    dump = Step(game, 30);
    // Equipping takes the hand off the button.
    const json* button = e2e::FindObject(dump, equipName);
    // The button may have gone with its window or may remain without the hand; either counts as
    // the hint being over.
    EXPECT_TRUE(button == nullptr || e2e::FindObject(*button, "TutorHand(Clone)") == nullptr);
    EXPECT_EQ(game.Finish(), 0);
    EXPECT_EQ(TutorialSteps(dir), std::vector<std::string>{"tutorial 5 item"});
}

}  // namespace
