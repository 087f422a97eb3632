/*
 * Indexes an authored price list by item id; until OnEnable has run on a non-empty list, Get
 * returns null.
 */
#include "kit_extras/ItemsSO.h"

#include "platform/core/Log.h"
#include "platform/text/CompositeFormat.h"

namespace WickerTools {

std::string ItemWithPrice::ToString() const {
    if (!item) return "Item: / [/]";
    return Engine::CompositeFormat::Format("Item: {0}/{1} [{2}/{3}]", item->type, item->id, item->amount, item->max);
}

void ItemsSO::OnEnable() {
    if (WithCost.empty()) {
        Engine::Log::Error("Empty item list!");
        return;
    }
    Table = std::make_unique<std::map<std::string, ItemWithPrice, std::less<>>>();
    for (ItemWithPrice& entry : WithCost) {
        if (!entry.item) continue;
        // This writes to the authored entry itself, before it is copied into Table, so both carry
        // the new type.
        if (!OverrideItemsType.empty()) entry.item->type = OverrideItemsType;
        // Table holds copies, so later edits to WithCost show up only after another OnEnable.
        Table->emplace(entry.item->id, entry);
    }
}

const ItemWithPrice* ItemsSO::Get(std::string_view uid) const {
    if (uid.empty() || !Table) return nullptr;
    auto it = Table->find(uid);
    return it == Table->end() ? nullptr : &it->second;
}

}  // namespace WickerTools
