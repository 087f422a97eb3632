#pragma once

#include <cstdint>
#include <vector>

// A multiplier per reward slot of the older roulette.
struct VolumeReward {
    std::vector<int32_t> Reward;
};

// An empty prize record of the older daily prizes; nothing reads it.
struct DailyPrizes {
    float multiplMoney = 0;
    int32_t prizeEnergy = 0;
};

// The older roulette's settings; nothing in the game reads them and none are
// authored.
struct ConfigRoulette {
    int32_t Roulette_Premium_Bonus = 0;
    float Roulette_Timer = 0;
    int32_t X_value = 0;
    int32_t CountFree = 1;
    std::vector<int32_t> _baseValueByLevel;
    VolumeReward _volumeRewardMult;

    // The level's base value x the slot's multiplier x X_value, held to the
    // int range; 0 (logged) for a level or slot without a value.
    int32_t GetReward(int level, int rewardIndex) const;
};
