/*
 * Decides where a dragged item goes from the pointer position and the registered views. The source
 * is the first view marked as dragging, and its DragSlot supplies the amount. A move to another
 * inventory is carried out at once, a move within the source is left to the end of the drag
 * through shouldSwap, and a drop outside is handed to ItemActions as an event.
 */
#include "items/stowline/ItemDropHandler.h"

#include "items/stowline/DragSlot.h"
#include "items/stowline/InventoryController.h"
#include "items/stowline/InventoryUI.h"
#include "items/stowline/ItemActions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"

#include <exception>

namespace Stowline {

namespace {
// A missing or inactive area holds no point, so a hidden panel cannot catch a drop.
bool Holds(const Engine::Ref<Engine::GameObject>& area, Engine::Vector2 p) {
    return area && area->activeInHierarchy() && Engine::RectTransform::Of(*area).ContainsWindowPoint(p);
}
}  // namespace

void ItemDropHandler::Drop(Engine::Vector2 pointer) {
    InventoryUI* src = nullptr;
    for (auto& v : InventoryController::inventoriesUI())
        if (v && v->isDraging) {
            src = v.Get();
            break;
        }
    if (!src) return;
    // Cleared before any outcome is chosen, so a second call for the same drag does not move the
    // item twice.
    src->isDraging = false;
    if (Holds(src->DontDropItemRect, pointer)) {
        src->shouldSwap = true;
        return;
    }
    src->shouldSwap = false;
    const DragSlot* record = src->dragObj ? src->dragObj->GetComponent<DragSlot>() : nullptr;
    const int amount = record ? record->GetAmount() : 0;
    Inventory* inv = src->GetInventory();
    try {
        for (auto& v : InventoryController::inventoriesUI()) {
            if (!v || v.Get() == src) continue;
            if ((v->togglableObject && !v->togglableObject->activeInHierarchy()) ||
                !Holds(v->DontDropItemRect, pointer))
                continue;
            InventoryController::SwapItemThruInventoriesSlotToSlot(
                inv, v->GetInventory(), src->dragSlotNumber.value_or(-1), v->NearestSlot(pointer), amount);
            // The first matching view in registration order takes the item. Even a refused move
            // ends here, so it does not turn into a drop into the world.
            return;
        }
        if (!inv || !src->dragSlotNumber || *src->dragSlotNumber >= inv->SlotAmount()) return;
        if (Item* item = (*inv)[*src->dragSlotNumber].item)
            ItemActions::OnDrop(item, inv, true, *src->dragSlotNumber, amount, true, Engine::Vector3(pointer));
    } catch (const std::exception& ex) {
        Engine::Log::Error(ex.what(), src->gameObject().Name());
    }
}

}  // namespace Stowline
