#pragma once

#include "items/Item.h"

#include <string>
#include <string_view>
#include <vector>

namespace Stowline {

// An authored list of item assets: the all-items group and one per inventory
// tab. The group does not own its items (the catalogue does).
class ItemGroup {
public:
    std::vector<Item*> itemsList;
    std::string strId;
    int id = 0;

    // nullptr for an index outside the list.
    Item* GetItemAtIndex(int index) const;
    // By the asset's object name.
    Item* GetItemWithName(std::string_view itemName) const;
    // By `itemName`, exactly (ordinal, case-sensitive): the lookup of every item string.
    Item* GetItemWithItemName(std::string_view itemName) const;
    Item* GetItemWithID(int itemId) const;
    // Insertion sort by id; equal ids keep their order.
    std::vector<Item*>& OrderItemsById();
};

}  // namespace Stowline
