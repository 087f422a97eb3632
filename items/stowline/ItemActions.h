#pragma once

#include "items/Item.h"
#include "platform/core/Math.h"

#include <optional>

namespace Stowline {

class Inventory;

// What an item asset does when used or dropped from an inventory: report it
// through the current InventoryHandler. Kept beside the package because the
// asset itself sits below it.
class ItemActions {
public:
    ItemActions() = delete;
    // Raises UseItem with the item and slot.
    static void OnUse(Item* item, Inventory* inv, int slot);
    // Raises DropItem only when the inventory holds both Remove and Drop.
    static void OnDrop(Item* item, Inventory* inv, bool fromSpecificSlot, int slot, int amount, bool dbui,
                       std::optional<Engine::Vector3> pos = std::nullopt);
};

}  // namespace Stowline
