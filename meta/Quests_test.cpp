/*
 * Tests the quests from saved progress to what the player sees: which rows show and in what order,
 * what a claim pays, how the chest bar fills and empties, and when the timer takes the chest's
 * place. The fixture builds a real level interface over a saved game and a manual clock, so a test
 * can move to another day at will. Most checks go through the panel's own calls, with frames run
 * in between where the display has to catch up. The count of days in a row is tested here too, on
 * the same clock.
 */
#include "castle/CastleTestScene.h"
#include "castle/CoinsController.h"
#include "meta/DaysInRowController.h"
#include "meta/HPQuests.h"
#include "meta/ItemQuest.h"
#include "meta/MetaPanels.h"
#include "meta/MetaTestHost.h"
#include "meta/MetaWindows.h"
#include "meta/TicketQuests.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Input.h"
#include "platform/render/Screen.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "shell/ui/HelperFramework.h"
#include "shell/ui/UIHandler.h"
#include "tests/support/UiScreenshot.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Engine::DeviceClock;
using Engine::PlayerPrefs;

// The defaults give a soft reward of 100, the amount the payment sums below rely on.
QuestData Quest(QuestType type, int target, const std::string& label,
                RouletteRewardType reward = RouletteRewardType::soft, int amount = 100) {
    QuestData q;
    q._label = label;
    q._icon = reward == RouletteRewardType::hard ? "icons_currency/6" : "icons_currency/4";
    q._rewardType = reward;
    q._rewardValue = amount;
    q._questType = type;
    q._questValue = target;
    return q;
}

// A level interface with the meta panels on saved level index 1, a device
// clock at noon and the quests panel's list replaced by `list` when shown.
class QuestsTest : public CastleTestScene {
protected:
    // The clock and the saved values are set before the interface is built, so that the panels
    // start from them. The panel and the ticket can be looked up only after BuildMetaPanels.
    QuestsTest() {
        Engine::Log::SetEcho(false);
        DeviceClock::Install(&clock);
        saver.level = 1;
        saver.soft = 100;
        saver.hard = 10;
        host = MakeMetaTestHost(rt);
        BuildMetaPanels(host->gameObject(), *host);
        panel = host->GetPanel<HPQuests>();
        ticket = rt.FindObjectOfType<TicketQuests>();
    }
    // The clock source is a member of this fixture and dies with it, and the random generator is
    // set globally; both are taken out so that the next test does not use them.
    ~QuestsTest() override {
        DeviceClock::Install(nullptr);
        HelperFramework::SetGenerator(nullptr);
    }

    // Eight monster quests with targets 1 to 8, in that order.
    static std::vector<QuestData> Eight() {
        std::vector<QuestData> list;
        for (int t = 1; t <= 8; ++t) list.push_back(Quest(QuestType::Goblins, t, "Quest " + std::to_string(t)));
        return list;
    }
    // The list has to be replaced before Show, which builds the rows from it.
    void Open(std::vector<QuestData> list) {
        panel->_questsData._itemsFortune = std::move(list);
        panel->Show();
        Frame();
    }
    // Reads the labels in child order, the order on screen, and passes over inactive children.
    std::vector<std::string> Rows() const {
        std::vector<std::string> out;
        for (const auto& child : panel->_content->transform().Children())
            if (child->activeSelf())
                if (auto* row = child->GetComponent<ItemQuest>()) out.push_back(row->_data.Label());
        return out;
    }
    // Adds progress for the quest of this kind and target; with a claim time it is also marked as
    // claimed at that moment. The reference points into a vector, so the next call may invalidate
    // it.
    QuestSaverData& Saved(QuestType type, int target, int value, std::optional<int64_t> claimedAt = std::nullopt) {
        QuestSaverData& q = saver.questSaverData.emplace_back(type, target);
        q.AddValue(value);
        if (claimedAt) {
            q.get = true;
            q.firstShow = DeviceClock::TicksText(*claimedAt);
        }
        return q;
    }
    // Gives null for a quest that has no visible row.
    ItemQuest* Row(const std::string& label) const {
        for (const auto& child : panel->_content->transform().Children())
            if (auto* row = child->GetComponent<ItemQuest>(); row && child->activeSelf() && row->_data.Label() == label)
                return row;
        return nullptr;
    }

    Engine::ManualClockSource clock{Engine::FromDateParts(2026, 6, 10, 12)};
    UIHandler* host = nullptr;
    HPQuests* panel = nullptr;
    TicketQuests* ticket = nullptr;
};

TEST_F(QuestsTest, ClaimedRowsStayToTheEndOfTheirClaimDayAndSortLast) {
    struct Case {
        const char* name;
        int64_t claimedAt;
        std::vector<std::string> rows;
    };
    // The clock stands at noon on the 10th, so the cases claim at noon on the 9th and at 09:00 on
    // the 10th. The panel shows five rows. Yesterday's three claims are gone and quests 4 to 8
    // fill it; this morning's three still hold their places, which leaves two for quests 4 and 5,
    // and those come first.
    const int64_t now = DeviceClock::NowTicks();
    const Case cases[] = {
        {"claimed yesterday", now - Engine::kTicksPerDay, {"Quest 4", "Quest 5", "Quest 6", "Quest 7", "Quest 8"}},
        {"claimed this morning",
         now - 3 * Engine::kTicksPerHour,
         {"Quest 4", "Quest 5", "Quest 1", "Quest 2", "Quest 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saver.questSaverData.clear();
        for (int t = 1; t <= 3; ++t) Saved(QuestType::Goblins, t, t, c.claimedAt);
        Open(Eight());
        EXPECT_EQ(Rows(), c.rows);
        panel->Hide();
    }
}

// Progress is compared as a share of the target: 3 of 4 (0.75) comes before 1 of 2 (0.5), though
// the list has them the other way round. The last two stand at 0 and keep their list order.
TEST_F(QuestsTest, RowsSortByProgressAndKeepListOrderAmongEquals) {
    Saved(QuestType::Goblins, 2, 1);  // 1 of 2
    Saved(QuestType::Goblins, 4, 3);  // 3 of 4
    Open({Quest(QuestType::Goblins, 2, "half"), Quest(QuestType::Goblins, 4, "three quarters"),
          Quest(QuestType::Goblins, 6, "first none"), Quest(QuestType::Goblins, 8, "second none")});
    EXPECT_EQ(Rows(), (std::vector<std::string>{"three quarters", "half", "first none", "second none"}));
}

TEST_F(QuestsTest, OnlyACompletedUnclaimedQuestPaysAndTheChestBarStopsAtFive) {
    std::vector<QuestData> list;
    for (int t = 1; t <= 6; ++t) list.push_back(Quest(QuestType::Goblins, t, "Quest " + std::to_string(t)));
    list[0]._rewardType = RouletteRewardType::hard;
    list[0]._rewardValue = 7;
    // Each quest has reached its target except the fifth, which stands at 0 of 5.
    for (int t = 1; t <= 6; ++t) Saved(QuestType::Goblins, t, t == 5 ? 0 : t);
    Open(list);
    ItemQuest* unfinished = Row("Quest 5");
    ASSERT_NE(unfinished, nullptr);
    unfinished->OnClaim();
    EXPECT_EQ(saver.soft, 100) << "an unfinished quest pays nothing";
    panel->Hide();  // the ticket shows with the panel closed
    Frame();
    Frame();
    EXPECT_TRUE(ticket->_mark->activeSelf()) << "four quests wait to be claimed";
    panel->Show();
    Frame();

    ItemQuest* first = Row("Quest 1");
    ASSERT_NE(first, nullptr);
    first->OnClaim();
    // The second claim must change nothing: 10 gems plus 7 is 17, where a double payment would
    // give 24.
    first->OnClaim();
    EXPECT_EQ(saver.hard, 17) << "paid once";
    EXPECT_TRUE(saver.questSaverData[0].get);
    // Three claims of 100 coins raise the 100 at the start to 400.
    for (int t = 2; t <= 4; ++t) Row("Quest " + std::to_string(t))->OnClaim();
    EXPECT_EQ(saver.soft, 400);
    panel->Hide();
    Frame();
    Frame();
    EXPECT_FALSE(ticket->_mark->activeSelf()) << "nothing left to claim";
    // Brings quest 5 from 0 to its target of 5, so that it can be claimed as the fifth.
    HPQuests::Earn(QuestType::Goblins, 5);
    Open(list);
    Row("Quest 5")->OnClaim();
    EXPECT_EQ(panel->_statusBar->Value(), 5);
    clock.AdvanceSeconds(86400);  // the claimed rows make way for quest 6
    panel->Hide();
    Open(list);
    ASSERT_NE(Row("Quest 6"), nullptr);
    Row("Quest 6")->OnClaim();  // a sixth claim before the chest is opened
    // The saved count runs on to 6 while the bar and its text stop at 5.
    EXPECT_EQ(saver.questsCompleted, 6);
    EXPECT_EQ(panel->_statusBar->Value(), 5);
    EXPECT_EQ(panel->_statusBar->_labelAmount->text(), "5/5");
    Frame();
    EXPECT_TRUE(panel->_openChest->interactable());
    Engine::SaveUiScreenshot("WICKER_META_PNG_DIR", "quests_panel.png");

    HelperFramework::SetGenerator([] { return 0.0; });  // the first prize of the chest
    const size_t items = saver.inventory.size();
    panel->OpenChest();
    // Opening clears the whole count; the sixth claim is not carried over to the next chest.
    EXPECT_EQ(saver.questsCompleted, 0);
    EXPECT_EQ(panel->_statusBar->Value(), 0);
    EXPECT_EQ(saver.inventory.size(), items + 1);
    panel->OpenChest();
    EXPECT_EQ(saver.inventory.size(), items + 1) << "an empty bar opens nothing";
    Frame();
    EXPECT_FALSE(panel->_openChest->interactable()) << "the button greys while the bar is not full";
}

TEST_F(QuestsTest, AllClaimedShowsTheTimeToMidnightAndCoinsSpentLowerAnEarnQuest) {
    // From 22:59:30 to midnight is 1 hour and 30 seconds; the zero minutes are still written.
    EXPECT_EQ(HPQuests::TimerText(Engine::FromDateParts(2026, 6, 10, 22, 59, 30)), "Next bonus chest in: 1h 0m 30s");
    Saved(QuestType::Earn, 500, 400);
    CoinsController coins;
    coins.Add(300);
    coins.Add(-250);
    // 400 + 300 - 250 = 450. The value passes the target of 500 on the way, to 700, and must not
    // be cut there: a stop at 500 would end at 250.
    EXPECT_EQ(saver.questSaverData[0].Value(), 450);
    Open({Quest(QuestType::Earn, 500, "Earn 500 coins")});
    EXPECT_TRUE(panel->_chestGroup->activeSelf());
    // Sets the claim flag directly, without paying. With the only quest claimed, the next frame
    // alone must swap the chest for the timer, without opening the panel again.
    saver.questSaverData[0].get = true;
    clock.Set(Engine::FromDateParts(2026, 6, 10, 22, 59, 30));
    Frame();
    EXPECT_FALSE(panel->_chestGroup->activeSelf());
    EXPECT_EQ(panel->_timerText->text(), "Next bonus chest in: 1h 0m 30s");
}

TEST_F(QuestsTest, DaysInRowCountOncePerCalendarDay) {
    struct Step {
        const char* name;
        double hours;  // the clock moved before the count
        int expected;
    };
    // The hours add up from noon on the 10th: the 10th at 15:00, the 11th at 15:00 and 16:00, back
    // to the 9th, then the 12th and the 14th. The 12th counts as 3 because the step back to the
    // 9th left the 11th as the last counted day; had it stored the 9th, the 12th would be a gap
    // and start again at 1.
    const Step steps[] = {{"first run", 0, 1},         {"later the same day", 3, 1}, {"the next day", 24, 2},
                          {"again that day", 1, 2},    {"clock moved back", -48, 2}, {"the day after", 72, 3},
                          {"a gap of two days", 48, 1}};
    DaysInRowController days;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        clock.AdvanceSeconds(s.hours * 3600);
        EXPECT_EQ(days.Report(), s.expected);
    }
    PlayerPrefs::SetString("DaysInRowDate", "yesterday");
    EXPECT_EQ(days.Report(), 1) << "a bad date text reads as the first day of year 1";
}

}  // namespace
