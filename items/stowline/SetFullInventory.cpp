/*
 * Rebuilds one inventory from the save whenever a tab is chosen: it marks the tab's button, takes
 * out the old items and adds each saved item that the tab's group knows.
 */
#include "items/stowline/SetFullInventory.h"

#include "items/stowline/InventoryController.h"
#include "platform/core/Log.h"
#include "shell/GameData.h"
#include "shell/Saver.h"

#include <exception>

namespace Stowline {

void SetFullInventory::Set(int index) {
    if (index < 0 || static_cast<size_t>(index) >= _itemGroups.size() || !_itemGroups[static_cast<size_t>(index)]) {
        Engine::Log::Error("No item group for tab " + std::to_string(index), gameObject().Name());
        return;
    }
    for (size_t i = 0; i < _buttons.size(); ++i)
        if (_buttons[i]) _buttons[i]->SetSprite(static_cast<int>(i) == index ? _on : _off);
    // Stored before the inventory and save are checked, so a later UpdateInventory repeats this
    // tab even if nothing could be filled now.
    _index = index;
    Inventory* inv = _inventory.Get();
    if (!inv) return;
    // Without this step the refill would add to the items of the previous tab.
    for (int i = 0; i < inv->SlotAmount(); ++i) InventoryController::RemoveItemInSlot(inv, i, 1, true);
    const Saver* save = Game::Data::saver;
    if (!save) return;
    const ItemGroup& group = *_itemGroups[static_cast<size_t>(index)];
    for (const std::string& s : save->inventory) {
        const NameDur nd = Saver::GetNameDur(s);
        Item* item = group.GetItemWithItemName(nd.name);
        if (!item) continue;
        // Caught per string, so one refused item does not stop the rest from loading.
        try {
            InventoryController::AddItem(inv, item, 1, nd.dur);
        } catch (const std::exception& e) {  // a stored grade above the item's maximum
            Engine::Log::Error(std::string(e.what()) + " (" + s + ")", gameObject().Name());
        }
    }
}

// Groups are matched by address, not by content.
void SetFullInventory::Set(const ItemGroup* itemGroup) {
    for (size_t i = 0; i < _itemGroups.size(); ++i)
        if (_itemGroups[i] == itemGroup) {
            Set(static_cast<int>(i));
            return;
        }
}

}  // namespace Stowline
