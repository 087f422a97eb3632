/*
 * Keeps item amounts in nested maps and moves them between stores. The first Add creates the outer
 * map, so readers treat a null Data as an empty store. Adding and removing change the stored
 * object in place and then raise e_onItemChange. A move is a copying Get, a Remove and an Add, so
 * each store raises its own event.
 */
#include "kit_extras/ItemStore.h"

#include <algorithm>

namespace WickerTools {

// The input is copied, so the caller's object is not kept. For an id already held only the amount
// is merged: the stored max stays and the incoming one is ignored.
void ItemStore::Add(const Wicker::Item* addMe, bool clampMax) {
    if (!addMe) return;
    if (!Data) Data = std::make_unique<std::map<std::string, IdMap, std::less<>>>();
    auto c = std::make_shared<Wicker::Item>(*addMe);
    IdMap& ids = (*Data)[c->type];
    ItemPtr stored;
    bool isNew = false;
    int before = 0;
    if (auto it = ids.find(c->id); it != ids.end()) {
        stored = it->second;
        before = stored->amount;
        stored->amount += c->amount;
    } else {
        ids[c->id] = c;
        stored = c;
        isNew = true;
    }
    // With 5 of 5 held, adding 3 gives 8, is cut back to 5 and reports a change of 0.
    if (clampMax && stored->max > 0 && stored->amount > stored->max) stored->amount = stored->max;
    // The change actually made: a clamp may take back part of (or more than) the amount asked for.
    e_onItemChange(*stored, stored->amount - before, isNew);
}

void ItemStore::Add(const std::vector<Wicker::Item>* items, bool clampMax) {
    if (!items) return;
    for (const Wicker::Item& item : *items) Add(&item, clampMax);
}

const ItemStore::IdMap* ItemStore::Get(std::string_view type) const {
    if (type.empty() || !Data) return nullptr;
    auto it = Data->find(type);
    return it == Data->end() ? nullptr : &it->second;
}

ItemStore::ItemPtr ItemStore::Get(std::string_view type, std::string_view id, bool copy) const {
    if (id.empty()) return nullptr;
    const IdMap* ids = Get(type);
    if (!ids) return nullptr;
    auto it = ids->find(id);
    if (it == ids->end()) return nullptr;
    return copy ? std::make_shared<Wicker::Item>(*it->second) : it->second;
}

// With fewer than amount held, nothing changes and no event is raised. With removeIfZero false, a
// used-up entry stays at 0.
bool ItemStore::Remove(std::string_view type, std::string_view id, int amount, bool removeIfZero) {
    ItemPtr stored = Get(type, id, false);
    if (!stored || stored->amount < amount) return false;
    stored->amount -= amount;
    e_onItemChange(*stored, -amount, false);
    if (stored->amount <= 0 && removeIfZero) {
        // A listener may have changed the maps during the event, so the entry is looked up again
        // and erased only if it is still the same object.
        auto typeIt = Data->find(type);
        if (typeIt != Data->end()) {
            if (auto idIt = typeIt->second.find(id); idIt != typeIt->second.end() && idIt->second == stored)
                typeIt->second.erase(idIt);
            if (typeIt->second.empty()) Data->erase(typeIt);
        }
    }
    return true;
}

bool ItemStore::Remove(const Wicker::Item* item, bool removeIfZero) {
    return item && Remove(item->type, item->id, item->amount, removeIfZero);
}

bool ItemStore::Remove(const std::vector<Wicker::Item>* items, bool removeIfZero) {
    if (!items) return true;
    for (const Wicker::Item& item : *items)
        if (!Remove(&item, removeIfZero)) return false;
    return true;
}

int ItemStore::ItemsAmount(std::string_view type) const {
    if (!Data) return 0;
    int sum = 0;
    if (type.empty()) {
        for (const auto& [t, ids] : *Data)
            for (const auto& [i, item] : ids) sum += item->amount;
        return sum;
    }
    const IdMap* ids = Get(type);
    if (!ids) return 0;
    for (const auto& [i, item] : *ids) sum += item->amount;
    return sum;
}

// Returns -1 for an empty key or a store without data, and 0 for an unknown item. With 2 held of
// max 5 it is 3; a max of 0 gives 0.
int ItemStore::CapacityForTheItem(std::string_view type, std::string_view id) const {
    if (type.empty() || id.empty() || !Data) return -1;
    ItemPtr stored = Get(type, id, false);
    if (!stored) return 0;
    return std::max(0, stored->max - stored->amount);
}

bool ItemStore::Has(std::string_view type, std::string_view id, int amount) const {
    ItemPtr stored = Get(type, id, false);
    return stored && stored->amount >= amount;
}

bool ItemStore::Has(const Wicker::Item* item) const { return item && Has(item->type, item->id, item->amount); }

// The empty type sums over all types, so a store holding only zero-amount entries counts as empty
// too.
bool ItemStore::Empty() const { return !Data || ItemsAmount({}) == 0; }

void ItemStore::Clear() {
    if (Data) Data->clear();
}

bool ItemStoreStatics::MoveItemTo(ItemStore* src, ItemStore* dst, const Wicker::Item* item) {
    if (!src || !dst || !item) return false;
    // A copy is needed because Remove takes the live entry down to 0, and Add would then bring
    // over nothing.
    ItemStore::ItemPtr stored = src->Get(item->type, item->id, true);
    if (!stored) return false;
    if (!src->Remove(stored->type, stored->id, stored->amount, true)) return false;
    dst->Add(stored.get(), false);
    return true;
}

bool ItemStoreStatics::MoveItemTo(ItemStore* src, int dstAvailableCapacity, ItemStore* dst, const Wicker::Item* item) {
    if (dstAvailableCapacity <= 0 || !src || !dst || !item) return false;
    ItemStore::ItemPtr stored = src->Get(item->type, item->id, true);
    if (!stored || stored->amount == 0) return false;
    // With 3 stored, 2 asked for and room for 5, n is 2 and 1 stays behind.
    const int n = std::min({stored->amount, item->amount, dstAvailableCapacity});
    if (!src->Remove(stored->type, stored->id, n, true)) return false;
    Wicker::Item moved = *stored;
    moved.amount = n;
    dst->Add(&moved, false);
    return true;
}

}  // namespace WickerTools
