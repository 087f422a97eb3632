/*
 * Pins the exact JSON text of the saved records by filling each with known values and comparing
 * whole strings. Member names, their order and the form of enums, dates and nulls are therefore
 * all part of the check, and renaming or reordering a visited member makes it fail. The last step
 * reads a record back.
 */
#include "kit/ObjectJson.h"
#include "kit_extras/Achievements.h"
#include "kit_extras/LootBoxData.h"
#include "kit_extras/Quest.h"
#include "kit_extras/Stats.h"
#include "kit_extras/TrophyRoad.h"

#include <gtest/gtest.h>

using namespace WickerTools;
using Wicker::Item;

namespace {

// The stored records' JSON, member for member as games built on the library read them.
TEST(StoredRecordsTest, GoldenJson) {
    LootBoxStoreData boxes;
    auto box = std::make_shared<LootBoxData>();
    box->id = "SUPPLY_a";
    box->openConditions = Item("", "", 3, 60);
    box->gachaId = "g";
    // Enums are written as their number, here 3, so renumbering the states would change the
    // meaning of saved boxes.
    box->state = LootBoxData::EState::OPENING;
    // The Utc kind is what puts the Z at the end of the text.
    box->timeLabel = DateTime{DateTime::FromParts(2025, 6, 1, 12, 0).ticks, DateTimeKind::Utc};
    box->rewardAmount = 2;
    // An empty slot must stay in the list as null, so the positions of the other boxes are kept.
    boxes.slots = {box, nullptr};
    boxes.simultaneousOpeningBoxesCount = 1;
    EXPECT_EQ(ObjectJson::Serialize(boxes),
              R"({"slots":[{"id":"SUPPLY_a","openConditions":{"type":"","id":"","amount":3,"max":60},"gachaId":"g",)"
              R"("state":3,"timeLabel":"2025-06-01T12:00:00Z","rewardAmount":2},null],)"
              R"("simultaneousOpeningBoxesCount":1})");

    QuestsSaveData quests;
    Wicker::QuestState state;
    state.id = "QUEST_a";
    state.progress = std::vector<Item>{Item("KILL", "orc", 1, 2)};
    state.completeRewardClaimed = true;
    quests.states = std::vector<Wicker::QuestState>{state};
    EXPECT_EQ(ObjectJson::Serialize(quests),
              R"({"states":[{"id":"QUEST_a","progress":[{"type":"KILL","id":"orc","amount":1,"max":2}],)"
              R"("completeRewardClaimed":true,"claimRewardClaimed":false}]})");

    StatsData stats;
    // 3.5 is exact in binary, so its text has no rounding digits.
    stats.fData = std::map<std::string, float>{{"k", 3.5f}};
    stats.sData = std::map<std::string, std::string>{{"s", "t"}};
    EXPECT_EQ(ObjectJson::Serialize(stats), R"({"fData":{"k":3.5},"sData":{"s":"t"}})");

    TrophyRoad road;
    road.currentLevel = 2;
    // Level 2 with 45 points between the bounds 40 and 90. The config pointer is not part of the
    // text.
    road.currentProgress = {40, 45, 90};
    road.unclaimedReward = std::vector<int>{1, 2};
    EXPECT_EQ(ObjectJson::Serialize(road),
              R"({"currentLevel":2,"currentProgress":{"x":40,"y":45,"z":90},"unclaimedReward":[1,2]})");

    UserAchievementsData ach;
    // The members left unset show how absent values are written: null for both reward members and
    // an empty text for payLoad.
    AchievementData record;
    record.id = "kills";
    record.level = 1;
    record.minMax = {10, 20};
    record.lastUpdateDT = DateTime{DateTime::FromParts(2025, 6, 1, 12, 0).ticks, DateTimeKind::Utc};
    ach.Add(record);
    EXPECT_EQ(ObjectJson::Serialize(ach),
              R"({"dataTable":{"kills":{"id":"kills","level":1,"minMax":{"x":10,"y":20},"currentProgress":0,)"
              R"("reward":null,"payLoad":"","lastUpdateDT":"2025-06-01T12:00:00Z","unclaimedReward":null}}})");

    // Checks that the same text can be read again and that a nested value survives.
    UserAchievementsData back;
    ASSERT_TRUE(ObjectJson::Deserialize(ObjectJson::Serialize(ach), back));
    EXPECT_EQ(back.Get("kills")->minMax.y, 20);
}

}  // namespace
