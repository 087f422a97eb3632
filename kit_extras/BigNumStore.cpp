/*
 * Keeps running totals in a map that the first successful Add creates; until then lookups answer
 * zero and removals fail. Add and Remove change the stored number first and raise the event after
 * it, so listeners see the new total beside the change that led to it.
 */
#include "kit_extras/BigNumStore.h"

#include "platform/core/Log.h"

namespace WickerTools {

BigNum BigNumStore::Get(std::string_view id) const {
    if (!id.empty() && m_data)
        if (auto it = m_data->find(id); it != m_data->end()) return it->second;
    return BigNum(std::string(id), 0);
}

bool BigNumStore::Add(const BigNum* addMe) {
    if (!addMe || addMe->id.empty()) return false;
    if (!m_data) m_data = std::make_unique<std::map<std::string, BigNum, std::less<>>>();
    auto it = m_data->find(addMe->id);
    if (it != m_data->end())
        it->second.amount += addMe->amount;
    else
        it = m_data->emplace(addMe->id, *addMe).first;
    e_onBigNumChange(it->second, *addMe);
    return true;
}

bool BigNumStore::Remove(const BigNum* removeMe) {
    if (!removeMe || removeMe->id.empty() || !m_data) return false;
    auto it = m_data->find(removeMe->id);
    if (it == m_data->end()) {
        Engine::Log::Error("Unable remove BigNum -> there is no such number!");
        return false;
    }
    it->second.amount -= removeMe->amount;
    e_onBigNumChange(it->second, *removeMe);
    return true;
}

bool BigNumStore::Has(const BigNum& num) const {
    if (!m_data) return false;
    auto it = m_data->find(num.id);
    // An id without an entry fails even when the asked amount is zero or negative.
    return it != m_data->end() && it->second.amount >= num.amount;
}

}  // namespace WickerTools
