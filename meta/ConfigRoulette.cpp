/*
 * Works out an older roulette prize from a level's base value and a slot's multiplier.
 */
#include "meta/ConfigRoulette.h"

#include "kit/SaturatingInt.h"
#include "platform/core/Log.h"

#include <string>

int32_t ConfigRoulette::GetReward(int level, int rewardIndex) const {
    const std::vector<int32_t>& mult = _volumeRewardMult.Reward;
    if (level < 0 || static_cast<size_t>(level) >= _baseValueByLevel.size() || rewardIndex < 0 ||
        static_cast<size_t>(rewardIndex) >= mult.size()) {
        Engine::Log::Warning("ConfigRoulette: no reward for level " + std::to_string(level) + " and slot " +
                             std::to_string(rewardIndex));
        return 0;
    }
    const int64_t product =
        int64_t{_baseValueByLevel[static_cast<size_t>(level)]} * mult[static_cast<size_t>(rewardIndex)];
    // Clamping the first product keeps the second within 64 bits. A base of 100000 times 50000 is
    // held to 2147483647 before X_value is applied.
    return WickerTools::SaturateToInt(WickerTools::SaturateToInt(product) * int64_t{X_value});
}
