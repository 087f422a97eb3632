#pragma once

#include "kit/DateTime.h"
#include "kit_extras/Item.h"
#include "kit_extras/VectorInt.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace WickerTools {

class AchievementsConfig;

// One level of an achievement (authored), and a player's record of one
// achievement: minMax is [lowest progress, progress that leaves the level).
// unclaimedReward lists the levels whose reward waits, oldest first.
struct AchievementData {
    std::string id;
    std::int32_t level = 0;
    Vector2Int minMax;
    std::int32_t currentProgress = 0;
    std::optional<Wicker::Item> reward;
    std::string payLoad;
    DateTime lastUpdateDT;
    std::optional<std::vector<std::int32_t>> unclaimedReward;

    int GetUnclaimedRewardsAmount() const { return unclaimedReward ? static_cast<int>(unclaimedReward->size()) : 0; }
    bool HasUnclaimedReward() const { return GetUnclaimedRewardsAmount() > 0; }
    void AddUnclaimedReward(int level);
    std::optional<Wicker::Item> GetCurrentReward(const AchievementsConfig* config) const;
    std::optional<Wicker::Item> ClaimReward(const AchievementsConfig* config);

    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("level", level);
        v("minMax", minMax);
        v("currentProgress", currentProgress);
        v("reward", reward);
        v("payLoad", payLoad);
        v("lastUpdateDT", lastUpdateDT);
        v("unclaimedReward", unclaimedReward);
    }
};

// Authored ladders: per id, its levels in the order they first appear.
class AchievementsConfig {
public:
    std::optional<std::vector<AchievementData>> data;

    // A repeated (id, level) is logged and skipped.
    void OnEnable();
    std::vector<std::string> GetAllAchievementsIds() const;
    const AchievementData* Get(const std::string& id, int level) const;
    // A copy of the level the progress reaches: the last level whose lower
    // bound it reaches, stopping at the first whose upper bound is above it.
    std::optional<AchievementData> GetByProgress(const std::string& achId, int currentProgress) const;
    std::optional<Wicker::Item> GetRewardForLevel(const std::string& achId, int level) const;

private:
    struct Levels {
        std::vector<AchievementData> inOrder;
    };
    std::optional<std::vector<std::pair<std::string, Levels>>> m_dataTable;
    const Levels* Find(const std::string& id) const;
};

}  // namespace WickerTools
