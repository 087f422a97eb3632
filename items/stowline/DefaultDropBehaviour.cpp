/*
 * Sample reactions to the handler's item events. A drop event is checked against its inventory and
 * slot, taken out of the slot if the view raised it, and then turned into a new object whose
 * DroppedItem carries sprite and amount. The use reaction just logs. ExampleScript subscribes to
 * the handler that is current in Start and remembers it, so that OnDestroy can unsubscribe from
 * that same handler.
 */
#include "items/stowline/DefaultDropBehaviour.h"

#include "items/stowline/DroppedItem.h"
#include "items/stowline/InventoryController.h"
#include "items/stowline/InventoryUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <exception>

namespace Stowline {

void DefaultDropBehaviour::OnDropItem(InventoryHandler*, const InventoryHandler::DropItemEventArgs& e) {
    // Just the name of this object is used below, so a bare one is enough when none was assigned.
    if (!droppedItemObj) droppedItemObj = Engine::Ref<Engine::GameObject>(Engine::GameObject::Create("DroppedItem"));
    if (!Inventory::Valid(e.inv) || e.slot < 0 || e.slot >= e.inv->SlotAmount()) return;
    // Read before the removal below, which can empty the slot and lose the value the sprite choice
    // needs.
    const int durability = (*e.inv)[e.slot].durability();
    // A drop through the operations has already taken the items out.
    if (e.droppedByUI) try {
            InventoryController::RemoveItemInSlot(e.inv, e.slot, e.amount, false, nullptr,
                                                  BroadcastEventType::RemoveItem, std::nullopt, false);
        } catch (const std::exception& ex) {
            // Leaving here keeps a failed removal from also putting the amount into the world
            // while the slot still holds it.
            Engine::Log::Error(ex.what(), gameObject().Name());
            return;
        }
    Engine::GameObject* dropped = Engine::GameObject::Create(droppedItemObj->Name());
    dropped->transform().SetPosition({e.positionDropped.x, e.positionDropped.y, 0});
    auto* marker = dropped->AddComponent<DroppedItem>();
    // An item with durability gets the sprite matching the value read above, another item its
    // plain sprite, and a missing item an empty one.
    marker->SetSprite(e.item && e.item->hasDurability ? InventoryUI::GetNearestSprite(e.item, durability)
                                                      : (e.item ? e.item->sprite : Engine::Sprite()));
    marker->SetAmount(e.amount);
    last_ = Engine::Ref<Engine::GameObject>(dropped);
}

void DefaultUseBehaviour::OnUse(InventoryHandler*, const InventoryHandler::UseItemEventArgs&) {
    Engine::Log::Info("Use Item Behaviour (DefaultUseBehaviour(does nothing. Change this on the item SO))");
}

void ExampleScript::Start() {
    if (InventoryHandler* h = InventoryHandler::current()) {
        subscribed_ = Engine::Ref<InventoryHandler>(h);
        h->OnAddItem +=
            InventoryHandler::EventOf<InventoryHandler::AddItemEventArgs>::Handler(this, &ExampleScript::Added);
        h->OnRemoveItem +=
            InventoryHandler::EventOf<InventoryHandler::RemoveItemEventArgs>::Handler(this, &ExampleScript::Removed);
    }
}

void ExampleScript::OnDestroy() {
    // The saved handler is used because another one may be current by now; a handler that is gone
    // reads as null and is skipped.
    if (InventoryHandler* h = subscribed_.Get()) {
        h->OnAddItem -=
            InventoryHandler::EventOf<InventoryHandler::AddItemEventArgs>::Handler(this, &ExampleScript::Added);
        h->OnRemoveItem -=
            InventoryHandler::EventOf<InventoryHandler::RemoveItemEventArgs>::Handler(this, &ExampleScript::Removed);
    }
}

void ExampleScript::Added(InventoryHandler*, const InventoryHandler::AddItemEventArgs& e) {
    Engine::Log::Info("The item " + (e.itemAdded ? e.itemAdded->name : std::string()) + " was added (ExampleScript)");
}

void ExampleScript::Removed(InventoryHandler*, const InventoryHandler::RemoveItemEventArgs&) {
    Engine::Log::Info("Remove (ExampleScript)");
}

}  // namespace Stowline
