/*
 * Draws rewards by weight. InitBoxWithData turns the weights into running totals, GenerateReward
 * rolls a number below the total, and EntryFor finds the entry it falls to. Draws don't change the
 * list, so a reward can come up repeatedly.
 */
#include "kit_extras/GachaBox.h"

#include "kit/ExtensionMethods.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

#include <algorithm>

namespace WickerTools {

void GachaBox::InitBoxWithData(const BoxData& data) {
    id = data.id;
    totalWeight = 0;
    m_rewardList.clear();
    for (const GachaItem& reward : data.rewards) {
        // From here on weight is a running total: weights 5, 3, 2 are stored as 5, 8, 10.
        m_rewardList.emplace_back(reward.item, reward.weight + totalWeight);
        totalWeight += reward.weight;
    }
}

std::vector<Wicker::Item> GachaBox::OpenBox(int amount) const {
    std::vector<Wicker::Item> out;
    for (int i = 0; i < amount; ++i)
        if (auto reward = GenerateReward()) out.push_back(std::move(*reward));
    return out;
}

std::optional<Wicker::Item> GachaBox::GenerateReward() const {
    if (m_rewardList.empty()) {
        Engine::Log::Error("Rewards are null!");
        return std::nullopt;
    }
    // With totals 5, 8, 10, rolls 0-4 give the first entry, 5-7 the second and 8-9 the third. If
    // all weights are zero, no total is above 0 and the even pick below decides.
    const int r = totalWeight > 0 ? Engine::Random::Range(0, totalWeight) : 0;
    if (const GachaItem* entry = EntryFor(r)) {
        if (!entry->item) return std::nullopt;
        // The + 1 makes max reachable: amount 2 and max 4 give 2, 3 or 4.
        const int count = Engine::Random::Range(entry->item->amount, entry->item->max + 1);
        return Wicker::Item(entry->item->type, entry->item->id, count, 0);
    }
    Engine::Log::Error("Couldn't generate reward by weight!");
    const GachaItem& any =
        m_rewardList[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(m_rewardList.size())))];
    if (!any.item) return std::nullopt;
    return *any.item;
}

const GachaItem* GachaBox::EntryFor(int r) const {
    for (const GachaItem& entry : m_rewardList)
        if (entry.weight > r) return &entry;
    return nullptr;
}

std::optional<std::vector<Wicker::Item>> GachaBox::GetPossibleRewards() const {
    if (m_rewardList.empty()) return std::nullopt;
    std::vector<Wicker::Item> out;
    for (const GachaItem& entry : m_rewardList) {
        if (!entry.item) continue;
        const Wicker::Item* known = ExtensionMethods::GetFirstWithTypeUID(&out, entry.item.get());
        if (!known) {
            out.push_back(*entry.item);
            continue;
        }
        // known points into out, so its offset is the index of the item to widen: 1..3 and 2..5
        // merge to 1..5.
        Wicker::Item& merged = out[static_cast<size_t>(known - out.data())];
        merged.amount = std::min(merged.amount, entry.item->amount);
        merged.max = std::max(merged.max, entry.item->max);
    }
    return out;
}

}  // namespace WickerTools
