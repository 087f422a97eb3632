#pragma once

#include "items/ItemReward.h"
#include "shell/ui/IRandom.h"

#include <cstdint>
#include <vector>

// The kind of a loot table; it also picks the chest the reward window shows.
enum class ChestType : int32_t { Common = 0, Uncommon = 1, Rare = 2, Legend = 3 };

// An item of a chest with its draw weight.
struct ItemRewardInChest : ItemReward, IRandom {
    int chance = 100;

    ItemRewardInChest() = default;
    ItemRewardInChest(Stowline::Item* rewardItem, int grade, int weight)
        : ItemReward(rewardItem, grade), chance(weight) {}
    int Chance() const override { return chance; }
};

struct Chest {
    ChestType chestType = ChestType::Common;
    std::vector<ItemRewardInChest> _items;
    const std::vector<ItemRewardInChest>& Items() const { return _items; }
};

// The loot tables, one per chest kind. The bonus chest window reads the
// fifth entry by position (kBonusChestEntry), whatever its kind.
class ChestStore {
public:
    static constexpr size_t kBonusChestEntry = 4;

    std::vector<Chest> _chests;
    const std::vector<Chest>& Chests() const { return _chests; }
    // The first chest of that kind; none (logged) when there is none.
    const Chest* Get(ChestType type) const;
    // The bonus chest entry; none (logged) when the store has no such entry
    // or it holds no item.
    const Chest* BonusChest() const;

    // The authored tables over the shared item catalogue; items missing from
    // it are left out (logged).
    static ChestStore Authored();
};
