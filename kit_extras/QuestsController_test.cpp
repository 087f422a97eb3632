/*
 * Exercises quest states alone and then the controller with real stores, through the fixture's
 * config, player store and reward store. The controller's add, complete and remove events are
 * written to one list, so the tests can check their order as well as their number. Time moves
 * through Frames, which lets a test tell what happens at once from what waits for a tick.
 */
#include "kit_extras/QuestsController.h"

#include "kit/Persistence.h"
#include "kit_extras/ExtrasTestScene.h"
#include "platform/core/Random.h"

using namespace WickerTools;
using Engine::LogCapture;
using Engine::LogLevel;
using Wicker::Item;
using Wicker::QuestData;
using Aim = QuestData::EQuestAim;

namespace {

// Gives the quests built here the same rewards, 5 gems on completion and 100 coins on claim, so a
// test can tell the two payments apart.
QuestData Q(const char* id, Aim aim, std::vector<Item> req, int priority = 0) {
    QuestData q;
    q.id = id;
    q.aim = aim;
    q.priority = priority;
    q.requirements = std::move(req);
    q.completeReward = {Item("GEM", "gem", 5, 0)};
    q.claimReward = {Item("COIN", "coin", 100, 0)};
    return q;
}

TEST(QuestStateTest, TargetsComeFromTheRequirementRange) {
    // A fixed seed makes the 50 draws repeatable.
    Engine::Random::InitState(11);
    for (int i = 0; i < 50; ++i) {
        const Wicker::QuestState s(Q("QUEST_a", Aim::DELTA_PLUS, {Item("C", "c", 5, 0), Item("C", "d", 5, 10)}));
        EXPECT_EQ((*s.progress)[0].max, 5);
        EXPECT_TRUE((*s.progress)[1].max >= 5 && (*s.progress)[1].max <= 9);
        EXPECT_EQ((*s.progress)[1].amount, 0);
    }
    // A default state has no progress list, which counts as complete.
    EXPECT_TRUE(Wicker::QuestState().IsComplete());
    // Dropping the six characters of QUEST_ leaves daily_1.
    Quest q(Q("QUEST_daily_1", Aim::DELTA_PLUS, {}), {});
    EXPECT_EQ(q.IdWithoutPrefix(), "daily_1");
}

class QuestsTest : public ExtrasTestScene {
protected:
    QuestsTest() {
        // QUEST_kill appears twice on purpose. The first entry, with priority 0, must be kept;
        // were the second kept, its priority 9 would change the relevance order tested below.
        config.quests = {Q("QUEST_spend", Aim::DELTA_MINUS, {Item("COIN", "coin", 30, 0)}, 1),
                         Q("QUEST_hold", Aim::ITEM_AMOUNT, {Item("GEM", "ruby", 3, 0)}, 2),
                         Q("QUEST_kill", Aim::DELTA_PLUS, {Item("KILL", "orc", 2, 0)}, 0),
                         Q("QUEST_kill", Aim::DELTA_PLUS, {}, 9)};
        // The capture has to exist before OnEnable, which logs the duplicate.
        LogCapture log;
        config.OnEnable();
        duplicate = log.Has(LogLevel::Error, "Duplicated quest id in config! QUEST_kill");
        controller = Engine::GameObject::Create("quests")->AddComponent<QuestsController>();
        controller->e_onQuestAdd += [this](Quest* q) { events.push_back("add " + q->Id()); };
        controller->e_onQuestComplete += [this](Quest* q) { events.push_back("complete " + q->Id()); };
        controller->e_onQuestRemove += [this](Quest* q) { events.push_back("remove " + q->Id()); };
    }
    void Begin(const QuestsSaveData* saved = nullptr) { controller->BeginPlay(&config, {&player}, &rewards, saved); }
    QuestsConfig config;
    bool duplicate = false;
    ItemStore player, rewards;
    QuestsController* controller = nullptr;
    std::vector<std::string> events;
};

TEST_F(QuestsTest, LossQuestCountsRemovalsCompletesPaysAndIsClaimedOnce) {
    EXPECT_TRUE(duplicate);
    player.Add(Item("COIN", "coin", 50, 0), false);
    player.Add(Item("QUEST", "spend", 1, 0), false);
    Begin();
    ASSERT_NE(controller->Get("QUEST_spend"), nullptr);
    bool completedAtOnce = false;
    controller->Get("QUEST_spend")->e_onQuestComplete += [&](Quest&) { completedAtOnce = true; };
    // The gain of 20 must not count for a loss quest. Removing 30 then meets the target of 30
    // exactly, and the quest's own event fires during Remove.
    player.Add(Item("COIN", "coin", 20, 0), false);
    player.Remove("COIN", "coin", 30, false);
    EXPECT_TRUE(completedAtOnce);
    // The controller has not reported anything yet, because no tick or claim has moved the quest.
    EXPECT_TRUE(events.empty());
    // The claim moves the quest, pays the gems into rewards and drops the quest in one call, which
    // gives complete and then remove. The 100 coins are returned for the caller to pay.
    const auto claim = controller->ClaimReward("QUEST_spend");
    ASSERT_TRUE(claim);
    EXPECT_EQ((*claim)[0], Item("COIN", "coin", 100, 0));
    EXPECT_EQ(rewards.ItemsAmount("GEM"), 5);
    EXPECT_EQ(events, (std::vector<std::string>{"complete QUEST_spend", "remove QUEST_spend"}));
    EXPECT_FALSE(controller->ClaimReward("QUEST_spend"));
    EXPECT_EQ(controller->GetCompletedQuestsAmount(), 0);
}

TEST_F(QuestsTest, AmountQuestAddedLaterStartsAtWhatIsHeld) {
    player.Add(Item("GEM", "ruby", 2, 0), false);
    Begin();
    player.Add(Item("QUEST", "hold", 1, 0), false);
    // The grant is still queued, so the quest is not active before the first tick.
    EXPECT_EQ(controller->Get("QUEST_hold"), nullptr);
    Frames(1, 0.1f);  // first tick runs at once (no initial delay)
    ASSERT_NE(controller->Get("QUEST_hold"), nullptr);
    EXPECT_EQ((*controller->Get("QUEST_hold")->state.progress)[0].amount, 2);
    player.Remove("GEM", "ruby", 1, false);
    // For an amount quest progress follows the store down as well as up.
    EXPECT_EQ((*controller->Get("QUEST_hold")->state.progress)[0].amount, 1);
    // Queued while the first copy is still active. The next gain takes the rubies from 1 to 6,
    // past the target of 3, and completes that first copy.
    player.Add(Item("QUEST", "hold", 1, 0), false);  // a second grant
    player.Add(Item("GEM", "ruby", 5, 0), false);
    EXPECT_TRUE(controller->Get("QUEST_hold")->Completed());
    // 1.2 seconds, enough for one more tick. It moves the completed copy out first, then adds the
    // new one, which fills itself from the 6 rubies and stays active until a later tick.
    Frames(12, 0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"add QUEST_hold", "complete QUEST_hold", "add QUEST_hold"}));
    EXPECT_EQ(controller->AllQuests().size(), 1u);  // the new copy of a completed quest
}

TEST_F(QuestsTest, SavedProgressAndRelevance) {
    player.Add(Item("QUEST", "kill", 1, 0), false);
    player.Add(Item("QUEST", "spend", 1, 0), false);
    Begin();
    player.Add(Item("KILL", "orc", 1, 0), false);
    controller->Save();
    const QuestsSaveData saved = Persistence::GetEncrypted<QuestsSaveData>("QUESTS", {});
    ASSERT_TRUE(saved.Get("QUEST_kill"));
    EXPECT_EQ((*saved.Get("QUEST_kill")->progress)[0].amount, 1);

    // Stops the first controller, so what follows comes from the second one alone.
    controller->EndPlay();
    auto* again = Engine::GameObject::Create("again")->AddComponent<QuestsController>();
    again->BeginPlay(&config, {&player}, &rewards, &saved);
    // A progress of 1 shows that the saved record was used, since a new state would start at 0.
    EXPECT_EQ((*again->Get("QUEST_kill")->state.progress)[0].amount, 1);
    EXPECT_EQ(again->GetMostRelevantQuest(false, "")->Id(), "QUEST_spend");
    EXPECT_EQ(again->GetMostRelevantQuest(false, "QUEST_spend")->Id(), "QUEST_kill");
    again->SetPriorityQuest("QUEST_kill");
    // The unknown id must leave the pin on QUEST_kill, which then beats QUEST_spend despite its
    // lower priority.
    again->SetPriorityQuest("QUEST_none");
    EXPECT_EQ(again->GetMostRelevantQuest(false, "")->Id(), "QUEST_kill");
    LogCapture log;
    player.Add(Item("QUEST", "ghost", 1, 0), false);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Unable to find the quest: QUEST_ghost"));
}

}  // namespace
