#pragma once

#include "kit_extras/ItemStore.h"
#include "kit_extras/Quest.h"
#include "kit_extras/WithTickingCoroutine.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace WickerTools {

// Turns "QUEST" items of the listened stores into quests, advances them from
// every item change, and once a second moves completed quests aside (paying
// their completion reward into the reward store) and drops claimed ones. The
// owner saves (GetDataForSave / Save) and passes the saved record to BeginPlay.
class QuestsController : public WithTickingCoroutine {
public:
    using OnQuest = Engine::Event<Quest*>;
    static constexpr std::string_view QUEST_ITEM_TYPE = "QUEST";
    static constexpr std::string_view SAVE_KEY = "QUESTS";

    OnQuest e_onQuestAdd;
    OnQuest e_onQuestComplete;
    OnQuest e_onQuestRemove;
    OnQuest e_onQuestProgress;

    void BeginPlay(const QuestsConfig* config, std::vector<ItemStore*> stores, ItemStore* completionRewardStore,
                   const QuestsSaveData* saveData);
    void EndPlay();
    void Save() const;
    QuestsSaveData GetDataForSave() const;

    // The claim reward of a completed quest, once; the caller pays it.
    std::optional<std::vector<Wicker::Item>> ClaimReward(const std::string& questId);
    Quest* Get(const std::string& id) const;
    Quest* GetMostRelevantQuest(bool includeCompleted, const std::string& excludeId) const;
    void SetPriorityQuest(const std::string& questId);
    int GetCompletedQuestsAmount() const { return static_cast<int>(m_completedQuests.size()); }
    void CompleteRewardClaimed(const Quest& quest);
    const std::vector<QuestPtr>& AllQuests() const { return m_quests; }
    const std::vector<QuestPtr>& CompletedQuests() const { return m_completedQuests; }

protected:
    void TickRoutine() override;

private:
    QuestPtr MakeQuest(const Wicker::Item& questItem, const QuestsSaveData* saveData);
    void OnItemChange(const Wicker::Item& current, int delta, bool isNew);
    void OnQuestProgress(Quest& quest, const Wicker::Item& item, int delta);
    void OnQuestCompleted(Quest& quest);
    void MoveCompleted();
    void GiveCompletionReward(Quest& quest);
    static Quest* Best(const std::vector<QuestPtr>& from, const std::string& excludeId, bool countCompleted);

    const QuestsConfig* m_config = nullptr;
    std::vector<ItemStore*> m_stores;
    std::vector<QuestPtr> m_quests;
    std::vector<QuestPtr> m_completedQuests;
    std::vector<QuestPtr> m_addQuests;
    ItemStore* m_completionRewardStore = nullptr;
    QuestPtr m_priorityQuest;
};

}  // namespace WickerTools
