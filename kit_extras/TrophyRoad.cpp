/*
 * Tracks a player's progress along a road whose level thresholds come from a quadratic curve. In
 * currentProgress, x and z are the bounds of the current level and y is the progress itself. Every
 * change of y goes through OnProgressChange, which raises the level, lists the new levels as
 * unclaimed, saves and raises the event. The config is borrowed and must outlive the road; until
 * it is set there is no levelling and no saving. Load falls back to New when the stored record is
 * missing or not valid.
 */
#include "kit_extras/TrophyRoad.h"

#include "kit/Persistence.h"
#include "platform/core/Log.h"
#include "platform/text/Rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace WickerTools {

namespace {
// The members of a stored road that are read back.
struct StoredRoad {
    std::int32_t currentLevel = 0;
    Vector3Int currentProgress;
    std::optional<std::vector<std::int32_t>> unclaimedReward;
    template <class V>
    void Visit(V& v) {
        // These names must match the ones a TrophyRoad is saved under.
        v("currentLevel", currentLevel);
        v("currentProgress", currentProgress);
        v("unclaimedReward", unclaimedReward);
    }
};
}  // namespace

const Wicker::Item* TrophyRoadConfig::GetRewardForLevel(int level) const {
    // Levels index the reward list directly, so level 0 is its first entry. The pointer returned
    // leads into the config's own list.
    if (!rewards || level < 0 || static_cast<size_t>(level) >= rewards->size()) return nullptr;
    return &(*rewards)[static_cast<size_t>(level)];
}

// The upper bound of one level is the lower bound of the next. With f(x) = 10x², level 2 runs from
// 40 to 90.
std::pair<int, int> TrophyRoadConfig::GetLevelBounds(int level) const {
    const float low = requirements.Value(static_cast<float>(level));
    const float high = requirements.Value(static_cast<float>(level + 1));
    return {Engine::RoundToInt32(static_cast<double>(low)), Engine::RoundToInt32(static_cast<double>(high))};
}

Vector3Int TrophyRoadConfig::GetLevelBoundsVec3(int level) const {
    const auto [x, z] = GetLevelBounds(level);
    // Progress is placed at the start of the level: 40, 40, 90 for the example above.
    return {x, x, z};
}

// The event is left out of the list, so a copy starts without the original's listeners.
TrophyRoad::TrophyRoad(const TrophyRoad& other)
    : myConfig(other.myConfig),
      currentLevel(other.currentLevel),
      currentProgress(other.currentProgress),
      unclaimedReward(other.unclaimedReward) {}

void TrophyRoad::Init(const TrophyRoadConfig* config) {
    myConfig = config;
    OnProgressChange();
}

int TrophyRoad::UpdateProgress(int delta) {
    currentProgress.y += delta;
    return OnProgressChange();
}

int TrophyRoad::SetProgress(int value) {
    currentProgress.y = value;
    return OnProgressChange();
}

// Returns the number of levels gained; a drop in progress does not lower the level. With f(x) =
// 10x² and level 0 (bounds 0 and 10), a progress of 45 has the root 2.12, so the level becomes 2,
// levels 1 and 2 become unclaimed and the bounds become 40 and 90.
int TrophyRoad::OnProgressChange() {
    int deltaLevel = 0;
    if (myConfig && currentProgress.y >= currentProgress.z) {
        const float root = myConfig->requirements.GetPositiveRootFor(static_cast<float>(currentProgress.y));
        // A level follows only from a finite root above the current level.
        const float level = std::floor(root);
        // The root is NaN when there is none, and converting NaN or a value outside the int range
        // is undefined, so both are ruled out before the cast.
        if (std::isfinite(level) && level > static_cast<float>(currentLevel) &&
            level < static_cast<float>(std::numeric_limits<std::int32_t>::max()))
            deltaLevel = static_cast<int>(level) - currentLevel;
        if (deltaLevel > 0) {
            if (!unclaimedReward) unclaimedReward.emplace();
            // One jump can pass several levels, and each is listed. The search keeps a level
            // already waiting from being listed twice.
            for (int l = currentLevel + 1; l <= currentLevel + deltaLevel; ++l)
                if (std::find(unclaimedReward->begin(), unclaimedReward->end(), l) == unclaimedReward->end())
                    unclaimedReward->push_back(l);
            std::sort(unclaimedReward->begin(), unclaimedReward->end());
            currentLevel += deltaLevel;
            const auto [x, z] = myConfig->GetLevelBounds(currentLevel);
            currentProgress.x = x;
            currentProgress.z = z;
        }
    }
    // Saving and the event also happen when no level was gained. Saving comes first, so listeners
    // run after the new state has been written.
    Save();
    static const std::vector<int> kNone;
    e_onTrophyRoadProgress(currentLevel, deltaLevel, currentProgress, unclaimedReward ? *unclaimedReward : kNone);
    return deltaLevel;
}

std::vector<Wicker::Item> TrophyRoad::GetUnclaimedRewards() const {
    std::vector<Wicker::Item> out;
    if (!unclaimedReward) return out;
    // Gives one entry per unclaimed level in list order, so positions match unclaimedReward.
    for (int level : *unclaimedReward) out.push_back(Wicker::Item::CopyOf(GetRewardItem(level)));
    return out;
}

const Wicker::Item* TrophyRoad::GetRewardItem(int level) const {
    return myConfig ? myConfig->GetRewardForLevel(level) : nullptr;
}

bool TrophyRoad::ClaimReward(int level, std::optional<Wicker::Item>& reward) {
    // Clears the caller's value first, so no old reward remains when the claim fails.
    reward.reset();
    if (!unclaimedReward) return false;
    auto it = std::find(unclaimedReward->begin(), unclaimedReward->end(), level);
    if (it == unclaimedReward->end()) return false;
    // Taking the level off the list is what makes a second claim of it fail.
    unclaimedReward->erase(it);
    const Wicker::Item* item = GetRewardItem(level);
    if (!item) return false;
    reward = *item;
    Save();
    return true;
}

void TrophyRoad::Save() const {
    if (myConfig) Persistence::SaveEncrypted(myConfig->saveKey, *this);
}

bool TrophyRoadStatics::IsValid(const TrophyRoad* road) {
    // The bounds and the level must not be negative. Progress y is not tested, and UpdateProgress
    // sets no floor for it.
    return road && road->currentLevel >= 0 && road->currentProgress.x >= 0 && road->currentProgress.z >= 0;
}

std::unique_ptr<TrophyRoad> TrophyRoadStatics::New(const TrophyRoadConfig* config) {
    if (!config) {
        Engine::Log::Error("Unable to init Trophy road! Please fix it!");
        return nullptr;
    }
    auto road = std::make_unique<TrophyRoad>();
    const auto [x, z] = config->GetLevelBounds(0);
    // Progress starts at 0 whatever the lower bound of level 0 is.
    road->currentProgress = {x, 0, z};
    road->unclaimedReward.emplace();
    // The config must be set before OnProgressChange, which otherwise neither levels nor saves.
    // The new road is thus stored at once.
    road->myConfig = config;
    road->OnProgressChange();
    return road;
}

std::unique_ptr<TrophyRoad> TrophyRoadStatics::Load(const TrophyRoadConfig* config) {
    if (!config) {
        Engine::Log::Error("Something went wrong!");
        return nullptr;
    }
    std::optional<StoredRoad> stored =
        Persistence::GetEncrypted<std::optional<StoredRoad>>(config->saveKey, std::nullopt);
    if (stored) {
        auto road = std::make_unique<TrophyRoad>();
        road->currentLevel = stored->currentLevel;
        road->currentProgress = stored->currentProgress;
        road->unclaimedReward = stored->unclaimedReward;
        if (IsValid(road.get())) {
            road->myConfig = config;
            // Levels the road up if the stored progress already reaches its upper bound, then
            // saves it again.
            road->OnProgressChange();
            return road;
        }
    }
    return New(config);
}

float TrophyRoadStatics::NormalizedProgress(Vector3Int p) {
    // Avoids dividing by zero when both bounds are equal. Otherwise 45 between 40 and 90 gives 5 /
    // 50 = 0.1; the result is not clamped, so 95 gives 1.1.
    if (p.z == p.x) return 0;
    return static_cast<float>(p.y - p.x) / static_cast<float>(p.z - p.x);
}

}  // namespace WickerTools
