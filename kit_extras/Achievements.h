#pragma once

#include "kit_extras/AchievementData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <map>
#include <optional>
#include <string>

namespace WickerTools {

// A player's achievement records by id. A level-up replaces the record with
// a copy of the new level's definition that keeps the rewards still waiting
// and adds every level passed.
struct UserAchievementsData {
    using OnLevelUp = Engine::Event<const AchievementData&, int>;

    OnLevelUp EventOnAchievementLevelUp;
    std::optional<std::map<std::string, AchievementData>> dataTable;

    AchievementData* Get(const std::string& id);
    void Add(const AchievementData& data);
    int GetUnclaimedRewardsAmount() const;
    AchievementData* UpdateProgress(const AchievementsConfig* config, const std::string& achId, int progressDelta,
                                    bool set);
    std::optional<Wicker::Item> ClaimReward(const AchievementsConfig* config, const std::string& achId);

    template <class V>
    void Visit(V& v) {
        v("dataTable", dataTable);
    }
};

// The achievements of a game, stored encrypted under "WickerTools_Achievements".
// A game subclasses it and reports progress through UpdateAchievementProgress_Internal.
class Achievements : public Engine::Component {
public:
    using OnProgress = Engine::Event<const AchievementData*, int>;

    OnProgress e_onAchievementProgress;
    bool m_logEnable = false;
    std::string m_saveKey = "WickerTools_Achievements";

    UserAchievementsData* UserAchData() { return m_data ? &*m_data : nullptr; }

    virtual void BeginPlay(const AchievementsConfig* a_config);
    virtual void EndPlay();
    std::optional<Wicker::Item> GetCurrentReward(const std::string& a_achId);
    std::optional<Wicker::Item> ClaimReward(const std::string& a_achId);
    int UnclaimedRewardsCount() const { return m_data ? m_data->GetUnclaimedRewardsAmount() : 0; }

protected:
    virtual void OnAchievementLevelUpEvent(const AchievementData& /*a_data*/, int /*a_deltaLevels*/) {}
    virtual void UpdateAchievementProgress_Internal(const std::string& a_id, int a_delta, bool a_set);

private:
    void LevelUp(const AchievementData& a_data, int a_deltaLevels) { OnAchievementLevelUpEvent(a_data, a_deltaLevels); }

    const AchievementsConfig* m_config = nullptr;
    std::optional<UserAchievementsData> m_data;
};

}  // namespace WickerTools
