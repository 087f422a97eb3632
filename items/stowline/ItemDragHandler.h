#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

#include <optional>

namespace Engine {
class Canvas;
class ScrollRect;
}  // namespace Engine

namespace Stowline {

class InventoryUI;

// On a slot view's picture: dragging shows the view's drag picture with the
// slot's item (half the stack, halves to even, with the right button); the
// drop handler of the view's canvas then decides where it goes.
class ItemDragHandler : public Engine::Component,
                        public Engine::IBeginDragHandler,
                        public Engine::IDragHandler,
                        public Engine::IEndDragHandler {
public:
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<InventoryUI> invUI;
    Engine::Ref<Engine::ScrollRect> scrollRect;
    int index = 0;

    void OnBeginDrag(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData& e) override;
    void OnEndDrag(Engine::PointerEventData& e) override;

    // The amount a drag carries from a stack: all of it, or with the right
    // button half of it rounded half to even (none when amount / 2 is 0).
    static std::optional<int> DraggedAmount(int slotAmount, Engine::PointerButton button);

private:
    // The slot number this handler's slot view stands for (its parent's name).
    std::optional<int> ParentSlotNumber() const;
    bool active_ = false;
};

// Swallows the drag notices so a drag starting on it moves nothing.
class NoItemDragHandler : public Engine::Component,
                          public Engine::IBeginDragHandler,
                          public Engine::IDragHandler,
                          public Engine::IEndDragHandler {
public:
    void OnBeginDrag(Engine::PointerEventData&) override {}
    void OnDrag(Engine::PointerEventData&) override {}
    void OnEndDrag(Engine::PointerEventData&) override {}
};

}  // namespace Stowline
