#pragma once

#include "kit_extras/ItemStatics.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace WickerTools {

// An authored price list: items with prices, indexed by item id when enabled.
// A non-empty OverrideItemsType replaces every entry's item type.
class ItemsSO {
public:
    std::vector<ItemWithPrice> WithCost;
    std::unique_ptr<std::map<std::string, ItemWithPrice, std::less<>>> Table;
    std::string OverrideItemsType;

    // Rebuilds the table; the first entry of an id wins.
    void OnEnable();
    const ItemWithPrice* Get(std::string_view uid) const;
};

}  // namespace WickerTools
