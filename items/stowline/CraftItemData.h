#pragma once

#include "items/Item.h"

#include <optional>
#include <vector>

namespace Stowline {

// A crafting grid or a crafting result, position by position. nullData (no
// arrays) is the answer of no match. The truth test wants one array, the
// falsity test is true when one is missing, so half a record tests as both.
struct CraftItemData {
    std::optional<std::vector<Item*>> items;
    std::optional<std::vector<int>> amounts;

    CraftItemData() = default;
    CraftItemData(std::vector<Item*> someItems, std::vector<int> someAmounts)
        : items(std::move(someItems)), amounts(std::move(someAmounts)) {}

    static const CraftItemData nullData;
    bool IsNullData() const { return !items && !amounts; }
    explicit operator bool() const { return items.has_value() || amounts.has_value(); }
    bool operator!() const { return !items.has_value() || !amounts.has_value(); }
};

inline const CraftItemData CraftItemData::nullData{};

}  // namespace Stowline
