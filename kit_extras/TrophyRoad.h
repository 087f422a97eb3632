#pragma once

#include "kit_extras/Item.h"
#include "kit_extras/QuadraticFunction.h"
#include "kit_extras/VectorInt.h"
#include "platform/core/Event.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace WickerTools {

// An authored trophy road: the progress needed for level L is f(L), and
// rewards[L] is the reward of level L.
struct TrophyRoadConfig {
    std::string saveKey;
    std::optional<std::vector<Wicker::Item>> rewards;
    QuadraticFunction requirements;

    const Wicker::Item* GetRewardForLevel(int level) const;
    // (round(f(level)), round(f(level + 1))), halves to even.
    std::pair<int, int> GetLevelBounds(int level) const;
    // (lower, lower, upper): a level just entered.
    Vector3Int GetLevelBoundsVec3(int level) const;
};

// Progress along a trophy road: level, (lower bound, progress, upper bound)
// and the levels whose reward waits. Saved under its config's key after
// every change; only those three members are read back.
class TrophyRoad {
public:
    using OnTrophyRoadProgress = Engine::Event<int, int, Vector3Int, const std::vector<int>&>;

    OnTrophyRoadProgress e_onTrophyRoadProgress;
    const TrophyRoadConfig* myConfig = nullptr;
    std::int32_t currentLevel = 0;
    Vector3Int currentProgress;
    std::optional<std::vector<std::int32_t>> unclaimedReward;

    TrophyRoad() = default;
    TrophyRoad(const TrophyRoad& other);
    TrophyRoad& operator=(const TrophyRoad&) = delete;

    void Init(const TrophyRoadConfig* config);
    int UpdateProgress(int delta);
    int SetProgress(int value);
    std::vector<Wicker::Item> GetUnclaimedRewards() const;
    const Wicker::Item* GetRewardItem(int level) const;
    bool ClaimReward(int level, std::optional<Wicker::Item>& reward);
    void Save() const;
    // The level change; raises the progress event and saves.
    int OnProgressChange();

    template <class V>
    void Visit(V& v) {
        v("currentLevel", currentLevel);
        v("currentProgress", currentProgress);
        v("unclaimedReward", unclaimedReward);
    }
};

class TrophyRoadStatics {
public:
    static bool IsValid(const TrophyRoad* road);
    static std::unique_ptr<TrophyRoad> New(const TrophyRoadConfig* config);
    // The stored road when it is valid, else a new one.
    static std::unique_ptr<TrophyRoad> Load(const TrophyRoadConfig* config);
    static float NormalizedProgress(Vector3Int progress);
};

}  // namespace WickerTools
