/*
 * Tracks whether the pointer is over the slot and, on the frame the mouse button is released
 * there, moves the dragged item's starting parent under the slot.
 */
#include "shell/ui/Slot.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "shell/ui/DragHandler.h"

namespace NewDrag {

void Slot::OnPointerEnter(Engine::PointerEventData& /*e*/) { isEntered = true; }
void Slot::OnPointerExit(Engine::PointerEventData& /*e*/) { isEntered = false; }

void Slot::Update() {
    if (!Engine::Input::GetMouseButtonUp(0) || !isEntered) return;
    Engine::GameObject* item = DragHandler::itemBeingDragged.Get();
    Engine::Log::Info(item ? item->Name() : "Null", Name());
    if (!item) return;
    auto& rt = Engine::RectTransform::Of(*item);
    // Position and parent are both read before PutBack is called, so they describe the moment of
    // release whatever PutBack does to the item.
    const Engine::Vector2 at = rt.CanvasPivotPosition();
    Engine::Log::Info("On Pointer Enter", Name());
    auto* handler = item->GetComponent<DragHandler>();
    Engine::Transform* parent = handler ? handler->StartParent() : nullptr;
    if (handler) handler->PutBack();
    if (parent) {
        auto& prt = Engine::RectTransform::Of(parent->gameObject());
        prt.SetParentKeepingPlace(&transform());
        prt.SetCanvasPosition(at);
    }
    // After a drop, the pointer must enter again before the slot reacts to another release.
    isEntered = false;
}

}  // namespace NewDrag
