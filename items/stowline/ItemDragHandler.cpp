/*
 * Runs a drag from a slot view in three steps that share state through the InventoryUI and the
 * DragSlot on its drag picture. OnBeginDrag records what is carried, OnDrag moves the picture and
 * marks the view as dragging, and OnEndDrag lets ItemDropHandler pick the destination. For a drop
 * within the same inventory that handler only sets shouldSwap, and the move is made here. Each
 * step first forwards the event to the scroll rect, so scrolling works even when no item is picked
 * up.
 */
#include "items/stowline/ItemDragHandler.h"

#include "items/stowline/DragSlot.h"
#include "items/stowline/InventoryController.h"
#include "items/stowline/InventoryUI.h"
#include "items/stowline/ItemDropHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/TextLabel.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <string>

namespace Stowline {

// With the right button 5 gives 2.5 and so 2, while 7 gives 3.5 and so 4. A stack of 1 cannot be
// halved and starts no drag.
std::optional<int> ItemDragHandler::DraggedAmount(int slotAmount, Engine::PointerButton button) {
    if (button != Engine::PointerButton::Right) return slotAmount;
    if (slotAmount / 2 == 0) return std::nullopt;
    // Single-precision half widened to double, to the nearest with halves to even.
    return static_cast<int>(std::nearbyint(static_cast<double>(static_cast<float>(slotAmount) * 0.5f)));
}

std::optional<int> ItemDragHandler::ParentSlotNumber() const {
    const Engine::Transform* parent = transform().parent();
    if (!parent) return std::nullopt;
    const std::string& name = parent->gameObject().Name();
    int number = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
    // The whole name must be a number: "12" is slot 12, but "12a" is none.
    if (ec != std::errc() || end != name.data() + name.size()) return std::nullopt;
    return number;
}

void ItemDragHandler::OnBeginDrag(Engine::PointerEventData& e) {
    if (scrollRect) scrollRect->OnBeginDrag(e);
    // Cleared before the checks, so that an early return leaves no drag active from last time.
    active_ = false;
    InventoryUI* ui = invUI.Get();
    Inventory* inv = ui ? ui->GetInventory() : nullptr;
    if (!inv) return;
    const Engine::Vector2 here = InventoryUI::Centre(gameObject());
    index = ui->NearestSlot(here);
    if (index < 0 || index >= inv->SlotAmount()) return;
    // Set before the slot is known to hold anything; ItemDropHandler reads it as the source slot.
    ui->dragSlotNumber = index;
    const Slot& s = (*inv)[index];
    if (!s.item) return;
    const std::optional<int> amount = DraggedAmount(s.amount, e.button);
    if (!amount) return;
    Engine::GameObject* drag = ui->dragObj.Get();
    if (!drag) return;
    drag->SetActive(true);
    Engine::RectTransform::Of(*drag).SetWindowPosition(here);
    // The record is created on the first drag and overwritten on later ones. It is a snapshot: the
    // amount chosen here is the one moved at the end.
    DragSlot* record = drag->GetComponent<DragSlot>();
    if (!record) record = drag->AddComponent<DragSlot>();
    record->SetAmount(*amount);
    record->SetInventoryUI(ui);
    record->SetInventory(inv);
    record->SetItem(s.item);
    record->SetSlotNumber(index);
    record->SetDurability(s.durability());
    if (auto* image = drag->GetComponentInChildren<Engine::Image>()) {
        image->SetColor(Engine::Color::White());
        // An item with durability pictures shows the one for its current state; others use their
        // plain sprite.
        image->SetSprite(s.item->hasDurability && !s.item->durabilityImages().empty()
                             ? InventoryUI::GetNearestSprite(s.item, s.durability())
                             : s.item->sprite);
    }
    if (auto* text = drag->GetComponentInChildren<Engine::TextLabel>())
        text->SetText(ui->showAmount && s.item->showAmount ? std::to_string(*amount) : std::string());
    active_ = true;
}

void ItemDragHandler::OnDrag(Engine::PointerEventData& e) {
    if (scrollRect) scrollRect->OnDrag(e);
    InventoryUI* ui = invUI.Get();
    if (!ui || !active_) return;
    Engine::GameObject* drag = ui->dragObj.Get();
    // The panel can be closed in the middle of a drag, so the picture is hidden with it.
    if (ui->togglableObject && !ui->togglableObject->activeInHierarchy()) {
        if (drag) drag->SetActive(false);
        return;
    }
    Inventory* inv = ui->GetInventory();
    if (!inv || inv->interactiable == InventoryProtection::Locked || index >= inv->SlotAmount()) return;
    const Slot& s = (*inv)[index];
    // The slot is read afresh on each move because its contents may have changed since the drag
    // began.
    if (!s.item || s.amount <= 0 || !DraggedAmount(s.amount, e.button)) return;
    if (drag) {
        auto& rt = Engine::RectTransform::Of(*drag);
        // Adding the pointer's delta to the picture's own centre keeps the distance between the
        // two, instead of snapping the picture to the pointer.
        rt.SetWindowPosition(InventoryUI::Centre(*drag) + e.delta);
    }
    if (InventoryHandler* h = InventoryHandler::current()) {
        const Engine::Transform* parent = transform().parent();
        const InventoryHandler::OnDragItemEventArgs args(
            inv, Engine::RectTransform::Of(gameObject()).anchoredPosition(), parent ? &parent->gameObject() : nullptr);
        h->BroadcastUIEvent(BroadcastEventType::ItemDragged, nullptr, &args, nullptr);
    }
    // Drop looks for this flag to find the source view, so a drag that never gets here has no
    // effect there.
    ui->isDraging = true;
}

void ItemDragHandler::OnEndDrag(Engine::PointerEventData& e) {
    if (scrollRect) scrollRect->OnEndDrag(e);
    InventoryUI* ui = invUI.Get();
    if (!ui) return;
    // OnDrop may already have handled this drag. In that case isDraging is false, this call finds
    // no source for it, and the shouldSwap set earlier still stands.
    ItemDropHandler::Drop(e.position);
    Engine::GameObject* drag = ui->dragObj.Get();
    DragSlot* record = drag ? drag->GetComponent<DragSlot>() : nullptr;
    const std::optional<int> from = ParentSlotNumber();
    // The source slot comes from the parent's name, and the target is the slot nearest to the
    // centre of the drag picture, not to the pointer.
    if (active_ && ui->shouldSwap && record && record->GetAmount() >= 0 && from && ui->GetInventory()) {
        try {
            InventoryController::SwapItemsInCertainAmountInSlots(ui->GetInventory(), *from,
                                                                 ui->NearestSlot(InventoryUI::Centre(*drag)),
                                                                 record->GetAmount(), BroadcastEventType::SwapItem);
        } catch (const std::exception& ex) {
            // The exception is caught here so that the clean-up below still runs.
            Engine::Log::Error(ex.what(), gameObject().Name());
        }
    }
    // Reset so that the next drag cannot inherit this decision.
    ui->shouldSwap = false;
    if (drag) drag->SetActive(false);
    active_ = false;
}

}  // namespace Stowline
