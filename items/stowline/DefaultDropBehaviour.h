#pragma once

#include "items/stowline/DropBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Stowline {

// The sample drop reaction: takes the dropped amount out of the slot when
// the drop came from the view (a drop through the operations has already
// taken it) and leaves a DroppedItem at the drop position.
class DefaultDropBehaviour : public DropBehaviour {
public:
    Engine::Ref<Engine::GameObject> droppedItemObj;
    void OnDropItem(InventoryHandler* sender, const InventoryHandler::DropItemEventArgs& e) override;
    Engine::GameObject* LastDropped() const { return last_.Get(); }

private:
    Engine::Ref<Engine::GameObject> last_;
};

// The sample use reaction.
class DefaultUseBehaviour {
public:
    static void OnUse(InventoryHandler* sender, const InventoryHandler::UseItemEventArgs& e);
};

// The sample listener: logs adds and removes of the current handler.
class ExampleScript : public Engine::Component {
public:
    Engine::Ref<Inventory> inventory;
    Item* testItem = nullptr;
    int slotAmount = 0;
    void Start() override;
    void OnDestroy() override;

private:
    void Added(InventoryHandler* sender, const InventoryHandler::AddItemEventArgs& e);
    void Removed(InventoryHandler* sender, const InventoryHandler::RemoveItemEventArgs& e);
    Engine::Ref<InventoryHandler> subscribed_;
};

}  // namespace Stowline
