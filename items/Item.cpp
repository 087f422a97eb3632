/*
 * Keeps an item's grade images in ascending order, which the nearest-picture lookup relies on, and
 * compares items by their authored fields. Minimum levels are not kept here but asked of the
 * shared catalogue's bonus table.
 */
#include "items/Item.h"

#include "items/ItemCatalogue.h"

#include <typeinfo>
#include <utility>

namespace Stowline {

void Item::SetDurabilityImages(std::vector<DurabilityImage> images) {
    _durabilityImages = std::move(images);
    SortDurabilityImages(_durabilityImages);
}

std::vector<DurabilityImage>& Item::SortDurabilityImages(std::vector<DurabilityImage>& list) {
    // Durabilities 3, 1, 2 become 1, 3, 2 and then 1, 2, 3. The strict comparison stops at an
    // equal neighbour, which keeps ties in order.
    for (size_t i = 1; i < list.size(); ++i)
        for (size_t j = i; j > 0 && list[j].durability < list[j - 1].durability; --j) std::swap(list[j], list[j - 1]);
    return list;
}

int Item::MinLevel(int rarity) const { return ItemCatalogue::Shared().BonusProvider().GetMinLevel(this, rarity); }

void Item::OnEnable() {
    SortDurabilityImages(_durabilityImages);
    OnEnableCallback();
}

bool Item::ValueEqual(const Item* first, const Item* second) {
    // This comes before the identity test, so two null items are not equal. It also protects the
    // typeid lines, which dereference both pointers.
    if (!first || !second) return false;
    if (typeid(*first) != typeid(*second)) return false;
    if (first == second) return true;
    const Item& a = *first;
    const Item& b = *second;
    return a.itemName == b.itemName && a.itemNameShow == b.itemNameShow && a.id == b.id && a.sprite == b.sprite &&
           a.maxAmount == b.maxAmount && a.destroyOnUse == b.destroyOnUse &&
           a.useHowManyWhenUsed == b.useHowManyWhenUsed && a.stackable == b.stackable && a.durability == b.durability &&
           a.hasDurability == b.hasDurability && a.showAmount == b.showAmount && a.minLevel == b.minLevel &&
           a.rank == b.rank;
}

}  // namespace Stowline
