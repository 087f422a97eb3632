#pragma once

#include "kit_extras/Item.h"
#include "platform/core/Event.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace WickerTools {

// Typed amounts in two levels, type then id, with an optional clamp at each
// item's maximum. Every change is reported after it is made with the stored
// item, the change actually made and whether the entry is new. The store
// owns its items; Get hands out the stored one unless a copy is asked for.
class ItemStore {
public:
    using ItemPtr = std::shared_ptr<Wicker::Item>;
    using IdMap = std::map<std::string, ItemPtr, std::less<>>;
    using OnItemChange = Engine::Event<const Wicker::Item&, int, bool>;

    OnItemChange e_onItemChange;
    std::unique_ptr<std::map<std::string, IdMap, std::less<>>> Data;

    void Add(const Wicker::Item* addMe, bool clampMax);
    void Add(const Wicker::Item& addMe, bool clampMax) { Add(&addMe, clampMax); }
    void Add(const std::vector<Wicker::Item>* items, bool clampMax);

    const IdMap* Get(std::string_view type) const;
    ItemPtr Get(std::string_view type, std::string_view id, bool copy) const;

    bool Remove(std::string_view type, std::string_view id, int amount, bool removeIfZero);
    bool Remove(const Wicker::Item* item, bool removeIfZero);
    // Stops at the first failure; earlier removals stay done.
    bool Remove(const std::vector<Wicker::Item>* items, bool removeIfZero);

    int ItemsAmount(std::string_view type) const;
    int CapacityForTheItem(std::string_view type, std::string_view id) const;
    bool Has(std::string_view type, std::string_view id, int amount) const;
    bool Has(const Wicker::Item* item) const;
    bool Empty() const;
    void Clear();
};

// Moving amounts between stores.
class ItemStoreStatics {
public:
    // The whole stored amount of the item's (type, id).
    static bool MoveItemTo(ItemStore* src, ItemStore* dst, const Wicker::Item* item);
    // At most the item's amount and the capacity.
    static bool MoveItemTo(ItemStore* src, int dstAvailableCapacity, ItemStore* dst, const Wicker::Item* item);
};

}  // namespace WickerTools
