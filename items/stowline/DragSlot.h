/*
 * Stores the source of a drag beside the picture that shows it, so that code holding the drag
 * object can ask what it carries. The setters check nothing, and the values are independent of
 * each other.
 */
#pragma once

#include "items/Item.h"
#include "items/stowline/Inventory.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Stowline {

// Declared by name to keep InventoryUI.h out of this header; the accessors that need the full type
// are defined in the source file.
class InventoryUI;

// On the drag picture: what is being dragged and from where.
class DragSlot : public Engine::Component {
public:
    void SetAmount(int _amount) { amount = _amount; }
    void SetDurability(int _durability) { durability = _durability; }
    void SetItem(Item* _item) { item = _item; }
    void SetSlotNumber(int num) { slotNumber = num; }
    void SetInventoryUI(InventoryUI* _invUI);
    void SetInventory(Inventory* _inv) { inv = Engine::Ref<Inventory>(_inv); }
    int GetAmount() const { return amount; }
    int GetDurability() const { return durability; }
    Item* GetItem() const { return item; }
    int GetSlotNumber() const { return slotNumber; }
    InventoryUI* GetInventoryUI() const;
    Inventory* GetInventory() const { return inv.Get(); }

private:
    int amount = 0;
    int durability = 0;
    Item* item = nullptr;
    // The default 0 is also a valid slot index, so the number alone can't tell an unset DragSlot
    // from slot 0.
    int slotNumber = 0;
    Engine::Ref<InventoryUI> invUI;
    Engine::Ref<Inventory> inv;
};

}  // namespace Stowline
