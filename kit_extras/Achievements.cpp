/*
 * Holds the player's records, moves them up the authored ladders and saves them. A progress report
 * runs through UpdateAchievementProgress_Internal to UpdateProgress, which raises the level-up
 * event itself; then the records are saved and the progress event follows. BeginPlay has to run
 * first, as without loaded data reports and claims do nothing. The config is held as a plain
 * pointer and must stay alive while it is used here.
 */
#include "kit_extras/Achievements.h"

#include "kit/Persistence.h"
#include "kit/SaturatingInt.h"
#include "kit_extras/Configs.h"
#include "platform/core/Log.h"
#include "platform/text/CompositeFormat.h"

namespace WickerTools {

AchievementData* UserAchievementsData::Get(const std::string& id) {
    if (!dataTable) return nullptr;
    auto it = dataTable->find(id);
    return it == dataTable->end() ? nullptr : &it->second;
}

void UserAchievementsData::Add(const AchievementData& data) {
    if (!dataTable) dataTable.emplace();
    (*dataTable)[data.id] = data;
}

int UserAchievementsData::GetUnclaimedRewardsAmount() const {
    int n = 0;
    if (dataTable)
        for (const auto& [id, record] : *dataTable) n += record.GetUnclaimedRewardsAmount();
    return n;
}

// Returns the stored record, or null for an empty or unknown id. With levels starting at 0, 10 and
// 20, a record at level 0 that gets to 25 reaches level 2, queues 0 and 1 and reports a gain of 2.
AchievementData* UserAchievementsData::UpdateProgress(const AchievementsConfig* config, const std::string& achId,
                                                      int progressDelta, bool set) {
    if (achId.empty()) return nullptr;
    AchievementData* record = Get(achId);
    if (!record) {
        Engine::Log::Error("UpdateProgress -> Unable to find achievement! " + achId);
        return nullptr;
    }
    const int progress = set ? progressDelta : SaturatingAdd(record->currentProgress, progressDelta);
    record->currentProgress = progress;
    record->lastUpdateDT = DateTime::UtcNow();
    std::optional<AchievementData> reached = config ? config->GetByProgress(achId, progress) : std::nullopt;
    // A record does not drop a level here: lower progress is stored, but the level stays.
    if (!reached || reached->level <= record->level) return record;
    // The rewards still waiting stay waiting; every level passed joins them.
    AchievementData next = *reached;
    // The copied definition carries its authored progress, date and queue, so the player's own are
    // put back in.
    next.currentProgress = progress;
    next.lastUpdateDT = record->lastUpdateDT;
    next.unclaimedReward = record->unclaimedReward;
    for (int l = record->level; l < reached->level; ++l) next.AddUnclaimedReward(l);
    const int gained = reached->level - record->level;
    Add(next);
    AchievementData* stored = Get(achId);
    EventOnAchievementLevelUp(*stored, gained);
    // Looked up afresh, as the handlers just called may have changed the table.
    return Get(achId);
}

std::optional<Wicker::Item> UserAchievementsData::ClaimReward(const AchievementsConfig* config,
                                                              const std::string& achId) {
    AchievementData* record = Get(achId);
    return record ? record->ClaimReward(config) : std::nullopt;
}

void Achievements::BeginPlay(const AchievementsConfig* a_config) {
    m_config = a_config;
    m_data = Persistence::GetEncrypted<std::optional<UserAchievementsData>>(m_saveKey, std::nullopt);
    if (!m_data) {
        if (m_logEnable) Engine::Log::Warning("NEW ACHIEVEMENTS!");
        m_data.emplace();
        // Records start from level 0, so an id without one gets no record, and reports for it log
        // an error.
        if (AManager<Configs>::Exist() && m_config)
            for (const std::string& id : m_config->GetAllAchievementsIds())
                if (const AchievementData* first = m_config->Get(id, 0)) m_data->Add(*first);
    } else if (m_logEnable) {
        Engine::Log::Warning("ACHIEVEMENTS DATA LOADED!");
    }
    // The event lives inside m_data, so the handler can only be added once the data is there.
    m_data->EventOnAchievementLevelUp += UserAchievementsData::OnLevelUp::Handler(this, &Achievements::LevelUp);
}

void Achievements::EndPlay() {
    if (m_data) m_data->EventOnAchievementLevelUp.RemoveOwner(this);
}

std::optional<Wicker::Item> Achievements::GetCurrentReward(const std::string& a_achId) {
    AchievementData* record = (a_achId.empty() || !m_data) ? nullptr : m_data->Get(a_achId);
    return record ? record->GetCurrentReward(m_config) : std::nullopt;
}

std::optional<Wicker::Item> Achievements::ClaimReward(const std::string& a_achId) {
    if (a_achId.empty() || !m_data || !m_data->Get(a_achId)) return std::nullopt;
    std::optional<Wicker::Item> reward = m_data->ClaimReward(m_config, a_achId);
    // A delta of 0 leaves the progress alone but saves the shortened queue and tells the
    // listeners.
    UpdateAchievementProgress_Internal(a_achId, 0, false);
    return reward;
}

void Achievements::UpdateAchievementProgress_Internal(const std::string& a_id, int a_delta, bool a_set) {
    if (!m_data) return;
    const AchievementData* updated = m_data->UpdateProgress(m_config, a_id, a_delta, a_set);
    Persistence::SaveEncrypted(m_saveKey, *m_data);
    // `updated` is null for an unknown id, and listeners still get the call.
    e_onAchievementProgress(updated, a_delta);
    if (m_logEnable)
        Engine::Log::Warning(Engine::CompositeFormat::Format("Update Achievement: {0} {1} {2}", a_id, a_delta, a_set));
}

}  // namespace WickerTools
