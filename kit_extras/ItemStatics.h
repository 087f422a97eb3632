#pragma once

#include "kit_extras/Item.h"

#include <optional>
#include <vector>

namespace WickerTools {

class ItemStatics {
public:
    // Present, with a type and an id.
    static bool IsValid(const Wicker::Item* item) { return item && !item->type.empty() && !item->id.empty(); }
};

// A serialisable list of items.
struct ItemsList {
    std::vector<Wicker::Item> items;
    template <class V>
    void Visit(V& v) {
        v("items", items);
    }
};

// An item with what it costs; either may be absent.
struct ItemWithPrice {
    std::optional<Wicker::Item> item;
    std::optional<Wicker::Item> price;

    ItemWithPrice() = default;
    ItemWithPrice(std::string type, std::string id, std::int32_t amount)
        : item(Wicker::Item(std::move(type), std::move(id), amount, 0)) {}
    std::string ToString() const;

    template <class V>
    void Visit(V& v) {
        v("item", item);
        v("price", price);
    }
};

}  // namespace WickerTools
