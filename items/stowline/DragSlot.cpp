/*
 * Holds the two accessors for the view handle, here where InventoryUI is a complete type.
 */
#include "items/stowline/DragSlot.h"

#include "items/stowline/InventoryUI.h"

namespace Stowline {

void DragSlot::SetInventoryUI(InventoryUI* _invUI) { invUI = Engine::Ref<InventoryUI>(_invUI); }
InventoryUI* DragSlot::GetInventoryUI() const { return invUI.Get(); }

}  // namespace Stowline
