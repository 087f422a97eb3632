/*
 * Checks the text that the building formatters produce, and the widgets that display such text,
 * against a castle built from tables. A test loads its tables and saved slots first, then calls
 * MakeCastle, then asks a formatter for a level's lines or for the current bonus. The level lines
 * depend on the tables, while the current bonus also reads static state of the mines, tax workers
 * and hero classes. Expected strings are written out in full, so a changed sprite tag, sign or
 * space fails a test.
 */
#include "castle/BuildingCastleParamValues.h"
#include "castle/BuildingParamInfo.h"
#include "castle/CastleTestScene.h"
#include "castle/MineView.h"
#include "castle/TaxWorkerCounter.h"
#include "heroes/ClassParams.h"
#include "heroes/SpawnPoint.h"
#include "items/BonusParamInfo.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// Looks formatters up by building id in the castle, so MakeCastle has to run before Formatter is
// called.
class BuildingValuesTest : public CastleTestScene {
protected:
    const IBuildingValues& Formatter(const std::string& id) {
        const auto it = castle->upgradeBuildingValues.find(id);
        EXPECT_NE(it, castle->upgradeBuildingValues.end()) << id;
        return *it->second;
    }
};

// Compares chosen levels, counted from 0, with the authored tables. The store follows from the
// rate: a mine holds 25 times its income, so Gold goes from 6 and 150 at level 0 to 4 and 100 at
// level 19, while the mill holds 50 times, 2 and 100. Empty strings are part of the expected lists
// because they hold a slot's place.
TEST_F(BuildingValuesTest, EveryAuthoredBuildingShowsItsLevels) {
    AuthoredTables();
    MakeCastle();
    const std::string b = "<sprite=\"icons_building\" index=";
    struct Case {
        const char* id;
        int level;
        Lines lines;
    } cases[] = {
        {"Copper", 0, {"<sprite=0> +2/sec", b + "17> +50"}},
        {"Silver", 10, {"<sprite=0> +2/sec", b + "17> +50"}},
        {"Gold", 0, {"<sprite=0> +6/sec", b + "17> +150"}},
        {"Gold", 19, {"<sprite=0> +4/sec", b + "17> +100"}},
        {"HealingTower", 0, {b + "16> Place for healing"}},
        {"HealingTower", 1, {b + "12> +10% Faster"}},
        {"HealingTower", 19, {b + "12> +5% Faster"}},
        {"SourceOfPower", 0, {b + "13> +5%"}},
        {"WellOfLife", 10, {b + "14> +2%"}},
        {"House", 0, {"<#ECD243>Adventurer", b + "20> +1", b + "23> +5"}},
        {"Barracks", 10, {"<#FC7251>Warrior", b + "20> +2", b + "23> +8"}},
        {"Archer", 10, {"<#AAFF4F>Archer", b + "20> +1", b + "23> +5"}},
        {"Archer", 19, {"<#AAFF4F>Archer", b + "20> +2", b + "23> +5"}},
        {"Castle", 0, {"<sprite=0> +4/sec", b + "15> +1", ""}},  // no hero slot at level 0
        {"Castle", 10, {"<sprite=0> +2/sec", b + "15> +1", "<sprite=2> 1"}},
        {"Mill", 0, {"<sprite=0> +2/sec", "<sprite=\"icons_currency\" index=8>+1/sec", b + "17> +100"}},
        {"Forgery", 19, {b + "13> +1", b + "14> +5"}},
        {"Tax", 0, {b + "19> 1", b + "21> +5%"}},
        {"Tax", 19, {"", b + "21> +5%"}},  // no new tax worker on this level
    };
    for (const Case& c : cases) {
        // The id and level are added to a failure message, since the cases share one expectation.
        SCOPED_TRACE(std::string(c.id) + " level " + std::to_string(c.level));
        EXPECT_EQ(Formatter(c.id).Get(c.level), c.lines);
    }
}

// Checks totals over the built levels rather than the gain of one level, which is why these lines
// have no plus sign before the numbers.
TEST_F(BuildingValuesTest, CurrentBonusesReadTheLiveModel) {
    AuthoredTables();
    // The class parameters are static, so they are set to known values here; the warriors' 120 and
    // 14 return in the barracks check below.
    SpawnPoint::AdventurerParams = std::make_shared<ClassParams>(0, 0);
    SpawnPoint::WarriorParams = std::make_shared<ClassParams>(120, 14);
    SpawnPoint::ArcherParams = std::make_shared<ClassParams>(0, 0);
    // The second argument is the highest built level, so 0 is already a built building and 1 means
    // that levels 0 and 1 both count.
    Slot("Castle", 1);
    Slot("Mill", 1);
    Slot("Forgery", 0);
    Slot("Copper", 0);
    Slot("SourceOfPower", 2);
    Slot("HealingTower", 1);
    MakeCastle();
    const std::string b = "<sprite=\"icons_building\" index=";
    // Castle income 2 + 1, mill 1 + 1: sum 5, 100 coins a 10 s cycle.
    EXPECT_EQ(Formatter("Castle").GetCurrentBonus(), (Lines{"<sprite=0> 10/sec", b + "15> 2", "<sprite=2> 8"}));
    // The mill shows castle-wide coins: its rate is the same 100 / 10 = 10/sec as on the castle's
    // line, and the 500 is the shared store.
    EXPECT_EQ(Formatter("Mill").GetCurrentBonus(),
              (Lines{"<sprite=0> 10/sec", "<sprite=\"icons_currency\" index=8> 2/sec", b + "17> 500 Max"}));
    EXPECT_EQ(Formatter("Forgery").GetCurrentBonus(), (Lines{b + "7> 1", b + "10> 5"}));
    EXPECT_EQ(Formatter("Copper").GetCurrentBonus(), (Lines{"<sprite=0> 2/sec", b + "17> 0/50"}));
    // Level 0 gives 5% and level 1 adds 2%, which makes 7%; the saved level 2 does not count.
    EXPECT_EQ(Formatter("SourceOfPower").GetCurrentBonus(), Lines{b + "13> 7%"});  // castle level 1 caps it
    EXPECT_EQ(Formatter("WellOfLife").GetCurrentBonus(), Lines{b + "14> 0%"});
    // Level 0 gives the place for healing and level 1 the 10%, so a tower at level 1 shows both
    // lines.
    EXPECT_EQ(Formatter("HealingTower").GetCurrentBonus(), (Lines{b + "16> Place for healing", b + "12> 10% Faster"}));
    // The formatter answers "None" both without a worker counter and with one whose MaxSpawns is
    // 0.
    EXPECT_EQ(Formatter("Tax").GetCurrentBonus(), Lines{"None"});
    EXPECT_EQ(Formatter("Barracks").GetCurrentBonus(), Lines{"None"});  // until it is built
    // Buying the first level has to change the live totals at once: 14 + 2 = 16 and 120 + 10 =
    // 130.
    castle->Buy("Barracks");
    // The warriors' class totals: base 14 / 120 plus what the new barracks handed on.
    EXPECT_EQ(Formatter("Barracks").GetCurrentBonus(), (Lines{"<#FC7251>Warrior", b + "20> 16", b + "23> 130"}));
}

// With a cycle of 10 seconds, 25 coins are 2.5/sec and 35 coins are 3.5/sec. The first case tells
// this rule from rounding halves up, which would give 3; the second tells it from cutting off the
// fraction, which would also give 3.
TEST_F(BuildingValuesTest, CoinRatesRoundHalfToEven) {
    Tables("Castle,,,0,1,\"1,5\",,\n");
    MakeCastle();
    for (const auto& [coins, text] : {std::pair{25, "<sprite=0> 2/sec"}, std::pair{35, "<sprite=0> 4/sec"}}) {
        // Set directly on the castle, so the rate does not depend on the income in the table.
        castle->_bonusCoins = coins;
        EXPECT_EQ(Formatter("Castle").GetCurrentBonus()[0], text);
    }
}

// Covers both mismatches: Stables has a table row but no formatter, and Mill has a formatter but
// no row. Neither may show lines or be bought.
TEST_F(BuildingValuesTest, ABuildingWithoutDefinitionOrFormatterShowsNothing) {
    Tables("Castle,,,0,1,\"1,5\",,\nStables,,,0,1,\"1,5\",,\n");
    // Created before MakeCastle, because the warning about the missing formatter is logged while
    // the castle is being made.
    Engine::LogCapture log;
    MakeCastle();
    EXPECT_EQ(log.CountContaining("\"Stables\" has no value formatter"), 1);
    EXPECT_TRUE(Formatter("Mill").Get(0).empty());
    EXPECT_TRUE(Formatter("Mill").GetCurrentBonus().empty());
    // Two calls on the mill's formatter gave one warning, since it remembers that it has reported.
    EXPECT_EQ(log.CountContaining("formatter has no building definition"), 1);
    EXPECT_FALSE(castle->Buy("Stables"));
    EXPECT_FALSE(castle->Buy("Mill"));
    // A refused purchase must not write a slot to the save.
    EXPECT_TRUE(saver.savedSlots.empty());
}

// Covers the list form of BuildingParamInfo first and then the arrow, text and background of a
// bonus card.
TEST_F(BuildingValuesTest, StatWidgetsShowTheirLines) {
    Engine::GameObject* go = Engine::GameObject::Create("Info");
    auto* info = go->AddComponent<BuildingParamInfo>();
    std::vector<Engine::TextLabel*> slots;
    for (int i = 0; i < 3; ++i) {
        slots.push_back(Engine::GameObject::Create("Slot", &go->transform())->AddComponent<Engine::TextLabel>());
        info->paramTexts.emplace_back(slots.back());
    }
    // Four lines for three slots: the empty one hides the second slot, "c" stays in the third, and
    // "d" has no slot and is dropped.
    info->Init(Lines{"a", "", "c", "d"});
    EXPECT_EQ(slots[0]->text(), "a");
    EXPECT_FALSE(slots[1]->gameObject().activeSelf());
    EXPECT_TRUE(slots[2]->gameObject().activeSelf());
    // A shorter list on the same widget must hide the third slot, which the call before had
    // switched on.
    info->Init(Lines{"x"});
    EXPECT_FALSE(slots[2]->gameObject().activeSelf());

    Engine::GameObject* card = Engine::GameObject::Create("Bonus");
    // The image is on the card itself and is not handed to the bonus widget, which has to find it
    // there.
    auto* back = card->AddComponent<Engine::Image>();
    auto* bonus = card->AddComponent<BonusParamInfo>();
    bonus->_up = Engine::GameObject::Create("Up");
    bonus->_down = Engine::GameObject::Create("Down");
    bonus->_value = Engine::GameObject::Create("Value")->AddComponent<Engine::TextLabel>();
    bonus->_backUp = "back_up";
    bonus->_backSame = "back_same";
    struct Case {
        int value, arrow;
        const char* text;
        bool up, down;
        const char* sprite;
    } cases[] = {{0, 0, "--", false, false, "back_same"},
                 {5, -1, "5", false, true, "back_same"},
                 {7, 2, "7", true, false, "back_up"}};
    // The cases run on one card, so a call must also undo the one before: the last case switches
    // off the down arrow that the second switched on. The sign of the second argument picks the
    // arrow, and in these cases the background changes for the up arrow alone.
    for (const Case& c : cases) {
        bonus->Init(c.value, c.arrow);
        EXPECT_EQ(bonus->_value->text(), c.text);
        EXPECT_EQ(bonus->_up->activeSelf(), c.up);
        EXPECT_EQ(bonus->_down->activeSelf(), c.down);
        EXPECT_EQ(back->sprite(), c.sprite);
    }
}

}  // namespace

namespace {

// Fills in what the test of current bonuses leaves empty: a worker counter in the scene and coins
// waiting in a mine.
TEST_F(BuildingValuesTest, TheTaxAndMineLinesReadTheWorkersAndTheStores) {
    AuthoredTables();
    // The counter has to exist before MakeCastle; without it the tax lines would be "None".
    Engine::GameObject::Create("TaxWorkers")->AddComponent<TaxWorkerCounter>();
    Slot("Castle", 0);
    Slot("Copper", 0);
    Slot("Tax", 0);
    MakeCastle();
    const std::string b = "<sprite=\"icons_building\" index=";
    // Waiting coins change the first number of the store line and leave the rate at 2/sec.
    MineView::accumulatedCoinsOut["Copper"] = 30;
    EXPECT_EQ(Formatter("Copper").GetCurrentBonus(), (Lines{"<sprite=0> 2/sec", b + "17> 30/50"}));
    // The tax office's first level: one worker of 1000 coins, +5% of the pay.
    EXPECT_EQ(Formatter("Tax").GetCurrentBonus(), (Lines{b + "19> 1", b + "22> 1000", b + "21> +5%"}));
    // The map is static and outlives the test, so the 30 coins would show up in later tests that
    // expect an empty mine. A failed EXPECT does not leave the function, so this line still runs.
    MineView::accumulatedCoinsOut.clear();
}

}  // namespace
