/*
 * Keeps the queue of waiting rewards in a record and the authored ladders it is read against.
 * OnEnable turns the flat `data` list into one level list per id, and the lookups go through that
 * table, so before OnEnable they find nothing. The queue holds only level numbers; the items
 * themselves are fetched from the config when asked for.
 */
#include "kit_extras/AchievementData.h"

#include "platform/core/Log.h"
#include "platform/text/CompositeFormat.h"

#include <algorithm>

namespace WickerTools {

void AchievementData::AddUnclaimedReward(int a_level) {
    if (!unclaimedReward) unclaimedReward.emplace();
    if (std::find(unclaimedReward->begin(), unclaimedReward->end(), a_level) != unclaimedReward->end()) {
        Engine::Log::Warning("Already contains unclaimed reward level entry!");
        return;
    }
    unclaimedReward->push_back(a_level);
}

// While a level waits, the reward comes from the config by the first waiting level; otherwise it
// is the record's own, for the level it now stands at.
std::optional<Wicker::Item> AchievementData::GetCurrentReward(const AchievementsConfig* config) const {
    if (!HasUnclaimedReward()) return reward;
    return config ? config->GetRewardForLevel(id, unclaimedReward->front()) : std::nullopt;
}

std::optional<Wicker::Item> AchievementData::ClaimReward(const AchievementsConfig* config) {
    if (!HasUnclaimedReward()) return std::nullopt;
    // Read before the erase, since GetCurrentReward looks at the front entry.
    std::optional<Wicker::Item> out = GetCurrentReward(config);
    unclaimedReward->erase(unclaimedReward->begin());
    return out;
}

void AchievementsConfig::OnEnable() {
    if (!data) return;
    m_dataTable.emplace();
    for (const AchievementData& d : *data) {
        auto it =
            std::find_if(m_dataTable->begin(), m_dataTable->end(), [&](const auto& e) { return e.first == d.id; });
        if (it == m_dataTable->end()) {
            m_dataTable->push_back({d.id, {}});
            // push_back may move the elements and leave `it` invalid, so it is taken anew.
            it = std::prev(m_dataTable->end());
        }
        auto& levels = it->second.inOrder;
        if (std::any_of(levels.begin(), levels.end(), [&](const AchievementData& l) { return l.level == d.level; })) {
            Engine::Log::Error(Engine::CompositeFormat::Format(
                "Duplicated achievement id and level: {0} - {1} Skip... ", d.id, d.level));
            continue;
        }
        levels.push_back(d);
    }
}

const AchievementsConfig::Levels* AchievementsConfig::Find(const std::string& id) const {
    if (!m_dataTable) return nullptr;
    for (const auto& [key, levels] : *m_dataTable)
        if (key == id) return &levels;
    return nullptr;
}

std::vector<std::string> AchievementsConfig::GetAllAchievementsIds() const {
    std::vector<std::string> out;
    if (m_dataTable)
        for (const auto& [key, levels] : *m_dataTable) out.push_back(key);
    return out;
}

const AchievementData* AchievementsConfig::Get(const std::string& id, int level) const {
    const Levels* levels = Find(id);
    if (!levels) return nullptr;
    for (const AchievementData& l : levels->inOrder)
        if (l.level == level) return &l;
    return nullptr;
}

// Needs the levels in rising order. With 0..10, 10..20 and 20..30, progress 10 passes level 0,
// whose upper bound is not above 10, and stops at level 1; 35 runs off the end and stays at level
// 2.
std::optional<AchievementData> AchievementsConfig::GetByProgress(const std::string& achId, int progress) const {
    if (achId.empty()) return std::nullopt;
    const Levels* levels = Find(achId);
    if (!levels || levels->inOrder.empty()) return std::nullopt;
    const AchievementData* candidate = nullptr;
    for (const AchievementData& l : levels->inOrder) {
        if (progress >= l.minMax.x) candidate = &l;
        if (l.minMax.y > progress) break;
    }
    // Progress below the first lower bound, such as -5, falls back to level 0 if the ladder has
    // one.
    if (!candidate) candidate = Get(achId, 0);
    if (!candidate) return std::nullopt;
    return *candidate;
}

std::optional<Wicker::Item> AchievementsConfig::GetRewardForLevel(const std::string& achId, int level) const {
    const AchievementData* l = Get(achId, level);
    if (!l) return std::nullopt;
    return Wicker::Item::CopyOf(l->reward ? &*l->reward : nullptr);
}

}  // namespace WickerTools
