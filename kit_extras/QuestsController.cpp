/*
 * Runs the life of quests from grant to claim. A quest passes from m_addQuests (granted during
 * play) or straight from BeginPlay into m_quests, then into m_completedQuests, and leaves once its
 * claim flag is set. Store events advance progress at once, but moves between the lists wait for
 * TickRoutine or ClaimReward, so a complete quest can still sit in m_quests for a while. The lists
 * share ownership of the quests; the config and the stores are borrowed and must live until
 * EndPlay.
 */
#include "kit_extras/QuestsController.h"

#include "kit/Persistence.h"
#include "platform/text/CompositeFormat.h"

#include <algorithm>

namespace WickerTools {

namespace {
bool HasId(const std::vector<QuestPtr>& set, const std::string& id) {
    return std::any_of(set.begin(), set.end(), [&](const QuestPtr& q) { return q->Id() == id; });
}
}  // namespace

void QuestsController::BeginPlay(const QuestsConfig* config, std::vector<ItemStore*> stores,
                                 ItemStore* completionRewardStore, const QuestsSaveData* saveData) {
    m_config = config;
    m_stores = std::move(stores);
    m_completionRewardStore = completionRewardStore;
    m_quests.clear();
    m_completedQuests.clear();
    m_addQuests.clear();
    for (ItemStore* store : m_stores)
        if (store) store->e_onItemChange += ItemStore::OnItemChange::Handler(this, &QuestsController::OnItemChange);
    // Quest items already held become active quests here without e_onQuestAdd, resuming from
    // saveData when it has their id. An item of type QUEST and id spend gives QUEST_spend; a
    // second store holding the same item adds nothing. A quest saved as complete also enters
    // m_quests and is moved on by the next MoveCompleted.
    for (ItemStore* store : m_stores) {
        const ItemStore::IdMap* quests = store ? store->Get(QUEST_ITEM_TYPE) : nullptr;
        if (!quests) continue;
        for (const auto& [id, item] : *quests)
            if (QuestPtr q = MakeQuest(*item, saveData); q && !HasId(m_quests, q->Id())) m_quests.push_back(q);
    }
    ToggleTickCoroutine(true, -1);
}

void QuestsController::EndPlay() {
    ToggleTickCoroutine(false, -1);
    // The handlers point at this controller, so they must go while both it and the stores are
    // alive. The quest lists stay filled and can still be saved.
    for (ItemStore* store : m_stores)
        if (store) store->e_onItemChange.RemoveOwner(this);
}

QuestPtr QuestsController::MakeQuest(const Wicker::Item& questItem, const QuestsSaveData* saveData) {
    if (!m_config) return nullptr;
    QuestPtr quest = QuestsStatics::CreateQuest(m_config->GetQuestData(questItem.TypeIDPair()), saveData);
    if (!quest) return nullptr;
    quest->e_onQuestProgressUpdate += Quest::OnProgress::Handler(this, &QuestsController::OnQuestProgress);
    quest->e_onQuestComplete += Quest::OnComplete::Handler(this, &QuestsController::OnQuestCompleted);
    return quest;
}

void QuestsController::OnQuestProgress(Quest& quest, const Wicker::Item&, int) { e_onQuestProgress(&quest); }

// Stops forwarding this quest's events but leaves it in m_quests; MoveCompleted does the move and
// the payment later.
void QuestsController::OnQuestCompleted(Quest& quest) {
    quest.e_onQuestProgressUpdate.RemoveOwner(this);
    quest.e_onQuestComplete.RemoveOwner(this);
}

void QuestsController::OnItemChange(const Wicker::Item& current, int delta, bool) {
    // Handlers run inside this loop and may call ClaimReward, which erases from m_quests. The copy
    // keeps the iteration valid and the quests alive.
    const std::vector<QuestPtr> active = m_quests;
    for (const QuestPtr& q : active)
        if (!q->state.IsComplete()) q->ItemChange(current, delta);
    // A gained quest item is queued until the next tick and starts from a new state, even when a
    // quest of the same id is already active.
    if (delta > 0 && current.type == QUEST_ITEM_TYPE)
        if (QuestPtr q = MakeQuest(current, nullptr)) m_addQuests.push_back(q);
}

void QuestsController::GiveCompletionReward(Quest& quest) {
    // Without a reward store the flag stays false, and whoever pays the reward can set it through
    // CompleteRewardClaimed.
    if (!m_completionRewardStore || quest.state.completeRewardClaimed) return;
    for (const Wicker::Item& item : quest.data.completeReward)
        if (m_completionRewardStore->Has(item.type, item.id, 1))
            Engine::Log::Error(Engine::CompositeFormat::Format(
                "Something went wrong! Complete reward already in store... {0}", item.ToString()));
    m_completionRewardStore->Add(&quest.data.completeReward, false);
    CompleteRewardClaimed(quest);
}

void QuestsController::CompleteRewardClaimed(const Quest& quest) {
    for (const QuestPtr& q : m_completedQuests)
        if (q->Id() == quest.Id()) q->state.completeRewardClaimed = true;
}

void QuestsController::MoveCompleted() {
    std::vector<QuestPtr> done;
    for (const QuestPtr& q : m_quests)
        if (q->state.IsComplete()) done.push_back(q);
    // CompleteRewardClaimed searches m_completedQuests, so a quest has to be in that list before
    // it is paid; otherwise the flag would not be set.
    for (const QuestPtr& q : done) {
        if (!HasId(m_completedQuests, q->Id())) m_completedQuests.push_back(q);
        GiveCompletionReward(*q);
    }
    // A second pass, so the rewards of the whole batch are handled before the first
    // e_onQuestComplete. The list done keeps the raw pointer given to listeners valid.
    for (const QuestPtr& q : done) {
        std::erase(m_quests, q);
        e_onQuestComplete(q.get());
    }
}

void QuestsController::TickRoutine() {
    MoveCompleted();
    std::vector<QuestPtr> claimed;
    for (const QuestPtr& q : m_completedQuests)
        if (q->state.claimRewardClaimed) claimed.push_back(q);
    for (const QuestPtr& q : claimed) {
        std::erase(m_completedQuests, q);
        if (m_priorityQuest == q) m_priorityQuest.reset();
        e_onQuestRemove(q.get());
    }
    std::vector<QuestPtr> adding;
    // Swapping empties the queue first, so a quest granted by a handler in the loop below waits
    // for the next tick.
    adding.swap(m_addQuests);
    for (const QuestPtr& q : adding) {
        if (!HasId(m_quests, q->Id())) m_quests.push_back(q);
        // An amount quest has to read what is already held, since no item change may follow. With
        // 2 rubies in store it starts at 2. The delta of 0 plays no part for this aim, and these
        // progress events come before e_onQuestAdd.
        if (q->data.aim == Wicker::QuestData::EQuestAim::ITEM_AMOUNT)
            for (ItemStore* store : m_stores)
                if (store && store->Data)
                    for (const auto& [type, ids] : *store->Data)
                        for (const auto& [id, item] : ids) q->ItemChange(*item, 0);
        e_onQuestAdd(q.get());
    }
}

std::optional<std::vector<Wicker::Item>> QuestsController::ClaimReward(const std::string& questId) {
    // Lets a quest that completed since the last tick be claimed right away.
    MoveCompleted();
    for (const QuestPtr& q : m_completedQuests) {
        if (q->Id() != questId || q->state.claimRewardClaimed) continue;
        q->state.claimRewardClaimed = true;
        // TickRoutine erases the quest from the list being iterated, which leaves q dangling; keep
        // holds the quest for the return that must follow at once.
        QuestPtr keep = q;
        TickRoutine();
        return keep->data.claimReward;
    }
    return std::nullopt;
}

Quest* QuestsController::Get(const std::string& id) const {
    for (const QuestPtr& q : m_quests)
        if (q->Id() == id) return q.get();
    return nullptr;
}

Quest* QuestsController::Best(const std::vector<QuestPtr>& from, const std::string& excludeId, bool countCompleted) {
    Quest* best = nullptr;
    // Starting at -1 with a strict comparison means a negative priority is not picked, and the
    // earlier quest wins a tie.
    int bestPriority = -1;
    for (const QuestPtr& q : from) {
        if (!excludeId.empty() && q->Id() == excludeId) continue;
        if (!countCompleted && q->state.IsComplete()) continue;
        if (q->data.priority > bestPriority) {
            best = q.get();
            bestPriority = q->data.priority;
        }
    }
    return best;
}

Quest* QuestsController::GetMostRelevantQuest(bool includeCompleted, const std::string& excludeId) const {
    // A pinned quest wins whatever the two arguments say. Otherwise, with includeCompleted, a
    // completed quest comes before an active one of higher priority.
    if (m_priorityQuest) return m_priorityQuest.get();
    if (includeCompleted)
        if (Quest* q = Best(m_completedQuests, excludeId, true)) return q;
    return Best(m_quests, excludeId, includeCompleted);
}

// An empty id unpins and raises e_onQuestProgress with null, so listeners must accept null. An id
// that is not active leaves the current pin as it is.
void QuestsController::SetPriorityQuest(const std::string& questId) {
    if (questId.empty()) {
        m_priorityQuest.reset();
        e_onQuestProgress(nullptr);
        return;
    }
    for (const QuestPtr& q : m_quests)
        if (q->Id() == questId) {
            m_priorityQuest = q;
            e_onQuestProgress(q.get());
            return;
        }
}

QuestsSaveData QuestsController::GetDataForSave() const {
    QuestsSaveData out;
    // Gives an empty list rather than an absent one when there are no quests. Quests still queued
    // in m_addQuests are not included.
    out.states.emplace();
    for (const QuestPtr& q : m_quests) out.Add(*q);
    for (const QuestPtr& q : m_completedQuests) out.Add(*q);
    return out;
}

void QuestsController::Save() const { Persistence::SaveEncrypted(SAVE_KEY, GetDataForSave()); }

}  // namespace WickerTools
