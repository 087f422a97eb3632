/*
 * Checks the save record on its own, without a Runtime. The item-string tests cover splitting,
 * adding, removing and grouping; the validation tests cover repair of a damaged record; the record
 * tests cover slots, heroes, the merge hint and quests; the JSON tests fix the stored text and how
 * a load treats absent keys. Most tests build a fresh Saver, but the merge hint and the installed
 * clock are shared by the process, so the tests that set them put them back.
 */
#include "shell/Saver.h"

#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/serial/JsonRecord.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

using namespace Engine;

namespace {

// Reads each text through both functions. They agree on good grades; for a bad one GetNameDur
// gives grade 0 and exactly one error, while TryGetNameDur returns false. The bad rows are
// letters, an empty grade and a number too large for int.
TEST(SaverItemString, GetNameDurSplitsNameAndGrade) {
    struct Case {
        const char* text;
        NameDur expected;
        bool ok;
    } cases[] = {
        {"Sword", {"Sword", 0}, true},
        {"Sword|3", {"Sword", 3}, true},
        {"Sword|3|x", {"Sword", 3}, true},
        {"Sword|+2", {"Sword", 2}, true},
        {"|5", {"", 5}, true},
        {"Sword|x", {"Sword", 0}, false},
        {"Sword|", {"Sword", 0}, false},
        {"Sword|99999999999", {"Sword", 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        EXPECT_EQ(Saver::GetNameDur(c.text), c.expected);
        // Counted before TryGetNameDur is called, so the error is known to come from GetNameDur.
        EXPECT_EQ(log.CountLevel(LogLevel::Error), c.ok ? 0 : 1);
        NameDur out;
        EXPECT_EQ(Saver::TryGetNameDur(c.text, out), c.ok);
    }
}

// The second and third rows show grade 0 taking the plain "Sword", or "Sword|0" when there is no
// plain one. A graded entry is never taken for grade 0, nor a plain one for grade 2. In the sixth
// row the name holds its own bar, so the 5 is ignored and one of two equal copies goes.
TEST(SaverItemString, RemoveInvTakesTheEntryOfThatGradeOnly) {
    struct Case {
        std::vector<std::string> before;
        const char* name;
        int dur;
        std::vector<std::string> after;
    } cases[] = {
        {{"Sword", "Sword|3"}, "Sword", 3, {"Sword"}},
        {{"Sword|3", "Sword"}, "Sword", 0, {"Sword|3"}},
        {{"Sword|3", "Sword|0"}, "Sword", 0, {"Sword|3"}},
        {{"Sword|3"}, "Sword", 0, {"Sword|3"}},
        {{"Sword"}, "Sword", 2, {"Sword"}},
        {{"Sword|3", "Sword|3"}, "Sword|3", 5, {"Sword|3"}},
        {{"Axe|1"}, "Sword", 1, {"Axe|1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.dur));
        Saver s;
        s.inventory = c.before;
        s.RemoveInv(c.name, c.dur);
        EXPECT_EQ(s.inventory, c.after);
    }
}

// Texts differing only in case are different items. Removing "Bow|1" takes the first of the two
// copies, so "bow|1" moves to the front and the later copy stays behind it. Removing a missing
// text changes nothing.
TEST(SaverItemString, AddAndRemoveAreExactAndInOrder) {
    Saver s;
    s.inventoryAdd("Bow|1");
    s.inventoryAdd("bow|1");
    s.inventoryAdd("Bow|1");
    s.inventoryRemove("Bow|1");
    EXPECT_EQ(s.inventory, (std::vector<std::string>{"bow|1", "Bow|1"}));
    s.inventoryRemove("Missing");
    EXPECT_EQ(s.inventory.size(), 2u);
}

TEST(SaverItemString, InventoryGroupsByTextInOrder) {
    Saver s;
    s.inventory = {"Bow|1", "Axe|0", "Bow|1"};
    EXPECT_EQ(s.Inventory(), (std::vector<Saver::ItemsInventory>{{"Axe|0", 1}, {"Bow|1", 2}}));
    EXPECT_TRUE(Saver().Inventory().empty());
    // Exact texts group apart, and the order is by letters before case, not by bytes.
    s.inventory = {"bow|1", "Bow|1", "axe|0", "Axe|0", "bow|1"};
    EXPECT_EQ(s.Inventory(),
              (std::vector<Saver::ItemsInventory>{{"axe|0", 1}, {"Axe|0", 1}, {"bow|1", 2}, {"Bow|1", 1}}));
}

// Five of the nine entries go. "2200001|2" and "22000099" fall to their prefix without a log line,
// the first despite a valid grade. "Bow|x", "Bow|7" and "Bow|-1" are the three logged ones. Grade
// 6 is the highest kept, a missing grade counts as 0, and text after a second bar does no harm.
TEST(SaverValidate, DropsMarkedEntriesAndBadGradesKeepingTheRest) {
    Saver s;
    s.inventory = {"2200001|2", "Sword|2", "22000099", "Bow|x", "Bow|7", "Bow|-1", "Axe|6", "Axe", "Ring|0|junk"};
    LogCapture log;
    s.Validate();
    EXPECT_EQ(s.inventory, (std::vector<std::string>{"Sword|2", "Axe|6", "Axe", "Ring|0|junk"}));
    EXPECT_EQ(log.CountContaining("Dropped an inventory entry with a bad grade"), 3);
}

// Damaged or edited numbers are held in range on load, each change logged,
// so nothing later adds to a 2147483647 or shows a scene that is not there.
TEST(SaverValidate, HoldsStoredNumbersInRange) {
    struct Case {
        int level, soft, heroLevel, heroXp;
        int wantLevel, wantSoft, wantHeroLevel, wantHeroXp;
        int logged;
    };
    constexpr int kMax = std::numeric_limits<int>::max();
    // The second row sits on the upper bounds, 18 and 29, and logs nothing. In the fourth, coins
    // and experience may stay at the largest int, so only the two levels are changed and logged.
    // The fifth has four negative numbers and four log lines.
    const Case cases[] = {
        {3, 10, 4, 7, 3, 10, 4, 7, 0},   {18, 0, 29, 0, 18, 0, 29, 0, 0},
        {19, 0, 0, 0, 18, 0, 0, 0, 1},   {kMax, kMax, kMax, kMax, 18, kMax, 29, kMax, 2},
        {-1, -5, -1, -1, 0, 0, 0, 0, 4}, {std::numeric_limits<int>::min(), 0, 30, 0, 0, 0, 29, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Saver s;
        s.level = c.level;
        s.soft = c.soft;
        // The other numbers of the hero and the record stay at 0, which is in range, so they add
        // nothing to the logged count.
        s.heroes = {HeroData("hero1", c.heroLevel, "", "", "", "")};
        s.heroes[0].xp = c.heroXp;
        LogCapture log;
        s.Validate();
        EXPECT_EQ(s.level, c.wantLevel);
        EXPECT_EQ(s.soft, c.wantSoft);
        EXPECT_EQ(s.heroes[0].level, c.wantHeroLevel);
        EXPECT_EQ(s.heroes[0].xp, c.wantHeroXp);
        EXPECT_EQ(log.CountContaining("is out of range"), c.logged);
    }
}

TEST(SaverRecords, LevelsSkinsAndUpgradeFlags) {
    Saver s;
    s.savedSlots = {SavedSlot("Forgery", 0), SavedSlot("Mill", 4), SavedSlot("Mill", 9)};
    EXPECT_EQ(s.GetLevel("Forgery"), 1);
    // Two slots are named "Mill"; the first one counts, and its stored 4 reads as 5. The 9 of the
    // second is not looked at.
    EXPECT_EQ(s.GetLevel("Mill"), 5);
    // Slot names are compared with case, so this one counts as not built.
    EXPECT_EQ(s.GetLevel("mill"), 0);

    SavedSlot slot("Castle", 2);
    EXPECT_TRUE(slot.Item(0));
    EXPECT_FALSE(slot.Item(1) || slot.Item(2) || slot.Item(3) || slot.Item(-1));
    slot.SetItem(2, true);
    // Neither this call nor the one for index 7 may change a flag: skin 0 stays owned and
    // hasImproved stays false.
    slot.SetItem(0, false);
    slot.SetItem(7, true);
    EXPECT_TRUE(slot.hasLux && slot.Item(2) && slot.Item(0));
    EXPECT_FALSE(slot.hasImproved);

    s.heroes = {HeroData("a", 0, "", "", "", ""), HeroData("b", 1, "", "", "", "Warrior")};
    s.heroes[0].canUpgrade = s.heroes[1].canUpgrade = true;
    // A consumed hero is passed over by the update, so its flag has to survive while the other is
    // cleared.
    s.heroes[1].consumed = true;
    s.UpdateUpgradeBool();
    EXPECT_FALSE(s.heroes[0].canUpgrade);
    EXPECT_TRUE(s.heroes[1].canUpgrade);

    HeroData h;
    h.Set(0, "Sword|1");
    h.Set(1, "Armor|2");
    h.Set(2, "Necklace|3");
    h.Set(3, "Ignored");
    // Slots 3 and -1 add empty strings, so the joined text also shows that the write to slot 3
    // landed nowhere.
    EXPECT_EQ(h.Get(0) + h.Get(1) + h.Get(2) + h.Get(3) + h.Get(-1), "Sword|1Armor|2Necklace|3");
}

// The forge takes the same stacks: three copies below grade 6, no potion.
TEST(SaverRecords, MergeHintNeedsAForgeAndThreeMergeableCopies) {
    // The refused rows each break one condition: top grade, potion, only two equal copies, an
    // unreadable grade, and a full stack without a forge.
    struct Case {
        bool forge;
        std::vector<std::string> inventory;
        bool expected;
    } cases[] = {
        {true, {"Sword|3", "Sword|3", "Sword|3"}, true},   {true, {"Sword|4", "Sword|4", "Sword|4"}, true},
        {true, {"Sword|6", "Sword|6", "Sword|6"}, false},  {true, {"HpPotion|0", "HpPotion|0", "HpPotion|0"}, false},
        {true, {"Sword|3", "Sword|3", "Sword|2"}, false},  {true, {"Sword|x", "Sword|x", "Sword|x"}, false},
        {false, {"Sword|3", "Sword|3", "Sword|3"}, false},
    };
    for (const auto& c : cases) {
        Saver s;
        // Level 0 is enough, since a slot just built reads as 1 in GetLevel.
        if (c.forge) s.savedSlots.emplace_back("Forgery", 0);
        s.inventory = c.inventory;
        // Set to the opposite of the expected answer, so a pass proves that the update wrote the
        // hint and did not just leave it alone.
        Saver::CanMergeItems = !c.expected;
        s.UpdateEquipBool();
        EXPECT_EQ(Saver::CanMergeItems, c.expected) << c.inventory[0] << " forge " << c.forge;
    }
    // The hint is static and outlives the records, so it is put back for the tests that follow.
    Saver::CanMergeItems = false;
}

TEST(SaverRecords, QuestIdValueAndStamp) {
    // Noon with an offset of two hours, so the local time stamped below is 14:00.
    ManualClockSource clock(FromDateParts(2024, 3, 1, 12), 2 * 3600 * kTicksPerSecond);
    DeviceClock::Install(&clock);
    QuestSaverData q(QuestType::Earn, 500);
    EXPECT_EQ(q.QuestId(), "Earn500");
    EXPECT_EQ(q.firstShow, DeviceClock::TicksText(FromDateParts(2024, 3, 1, 14)));
    q.AddValue(7);
    q.AddValue(-2);
    // 7 - 2 = 5 is the counted progress; once funcValue is set, its 42 is returned instead.
    EXPECT_EQ(q.Value(), 5);
    q.funcValue = [] { return 42; };
    EXPECT_EQ(q.Value(), 42);
    // 12 lies outside the enum, so its decimal text takes the place of the name: "12" followed by
    // the target "3".
    EXPECT_EQ(QuestSaverData(static_cast<QuestType>(12), 3).QuestId(), "123");
    // The clock is a local of this test, so it must be uninstalled before it goes out of scope.
    DeviceClock::Install(nullptr);
}

// Sums past either end of the int range stop at that end. The last two rows are ordinary sums,
// showing that a count at the limit can still come down and that a negative one can rise above 0.
TEST(SaverRecords, StoredExtremesDoNotOverflow) {
    struct Case {
        int stored;
        int amount;
        int expected;
    } cases[] = {
        {INT_MAX, 1, INT_MAX},
        {INT_MIN, -5, INT_MIN},
        {INT_MAX - 1, 7, INT_MAX},
        {INT_MAX, -1, INT_MAX - 1},
        {-3, 5, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Saver s;
        // The starting count goes in through JSON because the value member is private and has no
        // setter.
        const std::string text = R"({"questSaverData":[{"questType":4,"value":)" + std::to_string(c.stored) + "}]}";
        ASSERT_TRUE(JsonRecord::FromJsonOverwrite(text, s).Ok());
        s.questSaverData[0].AddValue(c.amount);
        EXPECT_EQ(s.questSaverData[0].Value(), c.expected);
    }
    Saver s;
    s.savedSlots = {SavedSlot("Mill", INT_MAX)};
    EXPECT_EQ(s.GetLevel("Mill"), INT_MAX);  // still built
}

// ---- stored JSON -------------------------------------------------------------

constexpr const char* kFlagsJson =
    R"("showHandCastleButton":false,"firstUpgradeButton":false,"clickCastleButton":false,)"
    R"("clickUpgradeButton":false,"ShowMosterWinButton":false,"clickFightButton":false,"newItem":false,)"
    R"("pointItem":false,"itemClick":false,"showWait":false,"rebuildClick":false,"merge":false,"tax":false,)"
    R"("spendXp":false)";

// Fixes the complete text of a fresh record: key names, their order and the defaults. Adding,
// renaming or moving a field in Saver::Visit shows up here. CanMergeItems is not visited and so
// does not appear.
TEST(SaverJson, NewRecordIsTheEngineText) {
    EXPECT_EQ(JsonRecord::ToJson(Saver()),
              std::string(R"({"soft":0,"hard":0,"xp":0,"level":0,"picks":0,"bonusHeroes":0,"savedSlots":[],)"
                          R"("heroes":[],"obstacles":[],"inventory":[],"rebuilded":[],"monsterSpawners":[],)"
                          R"("questsCompleted":0,"questSaverData":[],)") +
                  kFlagsJson + "}");
}

TEST(SaverJson, RecordsAndNestedEntriesKeepTheirOrder) {
    HeroData hero;
    // Set so that the text would show it if Visit ever listed it.
    hero.canEquip = true;  // never stored
    EXPECT_EQ(JsonRecord::ToJson(hero),
              R"({"name":"","hp":0,"xp":0,"level":0,"weapon":"","armor":"","amulet":"","rank":"",)"
              R"("consumed":false,"canUpgrade":false})");

    QuestSaverData quest;
    quest.questType = QuestType::Bosses;
    quest.questValue = 3;
    quest.get = true;
    quest.firstShow = "638449200000000000";
    quest.AddValue(2);
    // The stored value must be the counted 2 and not this 9, so a live source does not leak into
    // the save.
    quest.funcValue = [] { return 9; };  // never stored
    EXPECT_EQ(JsonRecord::ToJson(quest),
              R"({"questType":5,"questValue":3,"get":true,"firstShow":"638449200000000000","value":2})");

    Saver s;
    s.soft = 12;
    s.level = 4;
    s.savedSlots = {SavedSlot("Forgery", 1)};
    s.savedSlots[0].hasLux = true;
    s.heroes = {HeroData("hero7", 2, "Sword|1", "", "Necklace", "Archer")};
    s.obstacles = {ObstacleData("Rock")};
    // The quote inside the second name checks that strings are escaped when written.
    s.inventory = {"Bow|1", "Ax\"e"};
    s.rebuilded = {"Gold"};
    s.monsterSpawners = {SpawnerData{"hut1", 6}};
    s.questSaverData = {quest};
    s.spendXp = true;
    std::string flags = kFlagsJson;
    // 15 is the length of the text being replaced: 9 for the quoted key, 1 for the colon, 5 for
    // false.
    flags.replace(flags.find("\"spendXp\":false"), 15, "\"spendXp\":true");
    EXPECT_EQ(
        JsonRecord::ToJson(s),
        std::string(R"({"soft":12,"hard":0,"xp":0,"level":4,"picks":0,"bonusHeroes":0,)"
                    R"("savedSlots":[{"name":"Forgery","level":1,"selected":0,"hasImproved":false,"hasLux":true}],)"
                    R"("heroes":[{"name":"hero7","hp":0,"xp":0,"level":2,"weapon":"Sword|1","armor":"",)"
                    R"("amulet":"Necklace","rank":"Archer","consumed":false,"canUpgrade":false}],)"
                    R"("obstacles":[{"name":"Rock","index":0}],"inventory":["Bow|1","Ax\"e"],)"
                    R"("rebuilded":["Gold"],"monsterSpawners":[{"name":"hut1","count":6}],)"
                    R"("questsCompleted":0,"questSaverData":[{"questType":5,"questValue":3,"get":true,)"
                    R"("firstShow":"638449200000000000","value":2}],)") +
            flags + "}");
}

// A key that is present replaces its value and an absent one leaves it alone. A list is replaced
// as a whole, so "Old|1" and "Old|2" are gone instead of being merged with the new entry. The
// unknown key does not make the load fail.
TEST(SaverJson, OverwriteLoadReplacesOnlyWhatIsPresent) {
    Saver s;
    s.soft = 5;
    s.bonusHeroes = 3;
    s.inventory = {"Old|1", "Old|2"};
    s.heroes = {HeroData("keep", 1, "", "", "", "")};
    s.heroes[0].canEquip = true;
    s.savedSlots = {SavedSlot("Mill", 2)};

    const JsonReadResult r =
        JsonRecord::FromJsonOverwrite(R"({"soft":9,"unknown":{"x":1},"inventory":["New|3"],)"
                                      R"("heroes":[{"name":"hero1","level":4,"canEquip":true},{"name":"hero2"}]})",
                                      s);
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(s.soft, 9);
    EXPECT_EQ(s.bonusHeroes, 3);  // absent key keeps the current value
    EXPECT_EQ(s.inventory, (std::vector<std::string>{"New|3"}));
    ASSERT_EQ(s.heroes.size(), 2u);
    EXPECT_EQ(s.heroes[0].name, "hero1");
    EXPECT_EQ(s.heroes[0].level, 4);
    EXPECT_FALSE(s.heroes[0].canEquip);  // not a stored field, and entries are built fresh
    // "hero2" has no level in the text and gets the default 0.
    EXPECT_EQ(s.heroes[1].level, 0);
    ASSERT_EQ(s.savedSlots.size(), 1u);  // absent list kept
    EXPECT_EQ(s.savedSlots[0].level, 2);
}

// The records are compared through their JSON because Saver defines no equality. The negative gems
// come back as written, since loading alone does not call Validate.
TEST(SaverJson, WrittenRecordReadsBackTheSame) {
    Saver s;
    s.hard = -4;
    s.heroes = {HeroData("h", 3, "Sword|2", "Armor", "", "Warrior")};
    s.questSaverData = {QuestSaverData()};
    s.questSaverData[0].AddValue(11);
    s.tax = true;
    Saver back;
    ASSERT_TRUE(JsonRecord::FromJsonOverwrite(JsonRecord::ToJson(s), back).Ok());
    EXPECT_EQ(JsonRecord::ToJson(back), JsonRecord::ToJson(s));
    // Checks the private count through Value(), apart from the comparison of texts.
    EXPECT_EQ(back.questSaverData[0].Value(), 11);
}

}  // namespace
