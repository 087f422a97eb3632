/*
 * Turns the use or drop of an item into an event for InventoryController to raise, without
 * changing the inventory itself. Use is reported unconditionally, while a drop first has to pass
 * the inventory's own permissions.
 */
#include "items/stowline/ItemActions.h"

#include "items/stowline/InventoryController.h"

namespace Stowline {

void ItemActions::OnUse(Item* item, Inventory* inv, int slot) {
    InventoryController::Raise(BroadcastEventType::UseItem, InventoryHandler::UseItemEventArgs(inv, item, slot));
}

void ItemActions::OnDrop(Item* item, Inventory* inv, bool fromSpecificSlot, int slot, int amount, bool dbui,
                         std::optional<Engine::Vector3> pos) {
    if (!Inventory::Valid(inv) || !HasAll(inv->interactiable, InventoryController::DropInvFlags)) return;
    // Without a position the event carries the zero vector.
    InventoryController::Raise(BroadcastEventType::DropItem,
                               InventoryHandler::DropItemEventArgs(inv, fromSpecificSlot, slot, item, amount, dbui,
                                                                   pos.value_or(Engine::Vector3{}), true));
}

}  // namespace Stowline
