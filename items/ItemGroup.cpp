/*
 * Looks items up by plain linear search in list order. Null entries are skipped, and of several
 * matches the first wins, so the list's order matters when names or ids repeat.
 */
#include "items/ItemGroup.h"

#include <utility>

namespace Stowline {

Item* ItemGroup::GetItemAtIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(itemsList.size())) return nullptr;
    return itemsList[static_cast<size_t>(index)];
}

Item* ItemGroup::GetItemWithName(std::string_view itemName) const {
    for (Item* item : itemsList)
        if (item && item->name == itemName) return item;
    return nullptr;
}

Item* ItemGroup::GetItemWithItemName(std::string_view itemName) const {
    for (Item* item : itemsList)
        if (item && item->itemName == itemName) return item;
    return nullptr;
}

Item* ItemGroup::GetItemWithID(int itemId) const {
    for (Item* item : itemsList)
        if (item && item->id == itemId) return item;
    return nullptr;
}

std::vector<Item*>& ItemGroup::OrderItemsById() {
    // A null entry sorts as id 0 instead of being read.
    auto idOf = [](const Item* item) { return item ? item->id : 0; };
    // Ids 3, 1, 2 become 1, 3, 2 and then 1, 2, 3.
    for (size_t i = 1; i < itemsList.size(); ++i)
        for (size_t j = i; j > 0 && idOf(itemsList[j]) < idOf(itemsList[j - 1]); --j)
            std::swap(itemsList[j], itemsList[j - 1]);
    return itemsList;
}

}  // namespace Stowline
