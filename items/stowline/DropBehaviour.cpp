/*
 * Connects a derived reaction to the handler that is current on enabling and disconnects it from
 * that same handler on destruction, even if another has become current. With no current handler,
 * enabling subscribes to nothing.
 */
#include "items/stowline/DropBehaviour.h"

namespace Stowline {

void DropBehaviour::OnEnable() {
    if (InventoryHandler* h = InventoryHandler::current()) {
        subscribed_ = Engine::Ref<InventoryHandler>(h);
        h->OnDropItem +=
            InventoryHandler::EventOf<InventoryHandler::DropItemEventArgs>::Handler(this, &DropBehaviour::OnDropItem);
    }
}

void DropBehaviour::OnDestroy() {
    if (InventoryHandler* h = subscribed_.Get())
        h->OnDropItem -=
            InventoryHandler::EventOf<InventoryHandler::DropItemEventArgs>::Handler(this, &DropBehaviour::OnDropItem);
}

}  // namespace Stowline
