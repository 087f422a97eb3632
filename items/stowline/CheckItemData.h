#pragma once

#include "items/Item.h"

#include <vector>

namespace Stowline {

class Inventory;

// The answer of an item check; tests as true exactly when hasItem is.
struct CheckItemData {
    Inventory* inventory = nullptr;
    std::vector<int> slotsChecked;
    std::vector<int> slotsWithItem;
    int amount = 0;
    bool hasItem = false;
    bool mustBeOnSameSlot = false;
    Item* checkedItem = nullptr;

    explicit operator bool() const { return hasItem; }
};

}  // namespace Stowline
