/*
 * Builds a quest's progress list from its requirements, and finds, advances and tests the entries
 * by type and id.
 */
#include "kit_extras/QuestData.h"

#include "platform/core/Random.h"

namespace WickerTools::Wicker {

QuestState::QuestState(const QuestData& data) : id(data.id), progress(std::vector<Item>{}) {
    for (const Item& r : data.requirements) {
        // Range leaves out its upper end: amount 5 with max 10 gives a target from 5 to 9, while
        // amount 5 with max 0 gives exactly 5.
        const int target = r.max > 0 ? Engine::Random::Range(r.amount, r.max) : r.amount;
        progress->emplace_back(r.type, r.id, 0, target);
    }
}

Item* QuestState::Get(const std::string& type, const std::string& itemId) {
    if (!progress) return nullptr;
    for (Item& p : *progress)
        if (p.type == type && p.id == itemId) return &p;
    return nullptr;
}

bool QuestState::Has(const Item& item) const {
    if (!progress) return false;
    for (const Item& p : *progress)
        if (p.type == item.type && p.id == item.id) return true;
    return false;
}

bool QuestState::IsComplete() const {
    if (!progress) return true;
    for (const Item& p : *progress)
        if (p.amount < p.max) return false;
    return true;
}

bool QuestState::UpdateProgress(const Item& item, int delta) {
    Item* p = Get(item.type, item.id);
    if (!p) return false;
    // The sum is not capped: 1 of 2 plus 5 becomes 6, which IsComplete still accepts.
    p->amount += delta;
    return true;
}

bool QuestState::SetProgress(const Item& item) {
    Item* p = Get(item.type, item.id);
    if (!p) return false;
    p->amount = item.amount;
    return true;
}

}  // namespace WickerTools::Wicker
