/*
 * Turns item changes into quest progress and keeps the authored and saved records that quests are
 * made from. CreateQuest pairs a definition with a saved or new state; ItemChange then picks by
 * aim between UpdateProgress and SetProgress, and both end in Reported, which raises the events.
 * QuestsConfig needs OnEnable before its first lookup, since the lookup goes through the table
 * built there.
 */
#include "kit_extras/Quest.h"

#include "platform/core/Log.h"

namespace WickerTools {

using Aim = Wicker::QuestData::EQuestAim;

void Quest::ItemChange(const Wicker::Item& current, int delta) {
    if (!state.Has(current)) return;
    switch (data.aim) {
        case Aim::ITEM_AMOUNT:
            SetProgress(current);
            break;
        case Aim::DELTA_MINUS:
            if (delta < 0) UpdateProgress(current, -delta);
            break;
        case Aim::DELTA_PLUS:
            if (delta > 0) UpdateProgress(current, delta);
            break;
    }
}

void Quest::UpdateProgress(const Wicker::Item& item, int delta) {
    Reported(item, delta, state.UpdateProgress(item, delta));
}

void Quest::SetProgress(const Wicker::Item& item) { Reported(item, item.amount, state.SetProgress(item)); }

void Quest::Reported(const Wicker::Item& item, int delta, bool found) {
    if (!found) {
        Engine::Log::Error("Quest -> unable to update progress -> there is no progress items has been initialized");
        return;
    }
    // A copy, so a listener that changes the state does not alter what later listeners receive.
    // After SetProgress, delta is the new amount and not the difference: going from 2 to 1 reports
    // 1.
    const Wicker::Item progress = *state.Get(item.type, item.id);
    e_onQuestProgressUpdate(*this, progress, delta);
    if (state.IsComplete()) e_onQuestComplete(*this);
}

void QuestsSaveData::Add(const Quest& quest) {
    if (!states) states.emplace();
    states->push_back(quest.state);
}

const Wicker::QuestState* QuestsSaveData::Get(const std::string& id) const {
    if (!states) return nullptr;
    for (const Wicker::QuestState& s : *states)
        if (s.id == id) return &s;
    return nullptr;
}

void QuestsConfig::OnEnable() {
    if (!quests) return;
    // The table holds copies: later edits of quests show up after another OnEnable, which also
    // invalidates pointers handed out by GetQuestData.
    m_dataTable = std::make_unique<std::map<std::string, Wicker::QuestData>>();
    for (const Wicker::QuestData& q : *quests)
        if (!m_dataTable->emplace(q.id, q).second) Engine::Log::Error("Duplicated quest id in config! " + q.id);
}

const Wicker::QuestData* QuestsConfig::GetQuestData(const std::string& id) const {
    if (m_dataTable)
        if (auto it = m_dataTable->find(id); it != m_dataTable->end()) return &it->second;
    Engine::Log::Error("Unable to find the quest: " + id);
    return nullptr;
}

QuestPtr QuestsStatics::CreateQuest(const Wicker::QuestData* data, const QuestsSaveData* saveData) {
    if (!data) return nullptr;
    // A saved state keeps the targets it was given at first; a new state draws them again.
    const Wicker::QuestState* saved = saveData ? saveData->Get(data->id) : nullptr;
    return std::make_shared<Quest>(*data, saved ? *saved : Wicker::QuestState(*data));
}

}  // namespace WickerTools
