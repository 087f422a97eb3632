#pragma once

#include "items/stowline/InventoryHandler.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Stowline {

// Base of a reaction to dropped items: listens to the current handler's
// OnDropItem from when it is enabled until it is destroyed.
class DropBehaviour : public Engine::Component {
public:
    void OnEnable() override;
    void OnDestroy() override;
    virtual void OnDropItem(InventoryHandler* sender, const InventoryHandler::DropItemEventArgs& e) = 0;

private:
    Engine::Ref<InventoryHandler> subscribed_;
};

}  // namespace Stowline
