#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerEvents.h"

namespace Stowline {

// On an inventory canvas: ends a drag of a registered view. Inside the
// source view's drop area the item moves within the inventory (the end of
// the drag swaps it); over another registered view it moves there; anywhere
// else it drops into the world.
class ItemDropHandler : public Engine::Component, public Engine::IDropHandler {
public:
    void OnDrop(Engine::PointerEventData& e) override { Drop(e.position); }
    // pointer: window pixels.
    static void Drop(Engine::Vector2 pointer);
};

}  // namespace Stowline
