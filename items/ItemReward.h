#pragma once

#include "items/Item.h"

#include <string>

// An item won at a grade, as the victory window and the chests carry it.
struct ItemReward {
    Stowline::Item* item = nullptr;
    int durability = 0;

    ItemReward() = default;
    ItemReward(Stowline::Item* rewardItem, int grade) : item(rewardItem), durability(grade) {}

    // "itemName|grade"; "" without an item.
    std::string ItemString() const { return item ? item->itemName + "|" + std::to_string(durability) : std::string(); }
};
