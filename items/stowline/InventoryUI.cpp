#include "items/stowline/InventoryUI.h"

#include "items/stowline/InventoryController.h"

#include <algorithm>

namespace Stowline {

Inventory* InventoryUI::SetInventory(Inventory* _inv) {
    inv = Engine::Ref<Inventory>(_inv);
    return _inv;
}

void InventoryUI::RegisterAsDropTarget() {
    auto& views = InventoryController::inventoriesUI();
    if (std::none_of(views.begin(), views.end(), [this](const Engine::Ref<InventoryUI>& v) { return v == this; }))
        views.emplace_back(this);
}

void InventoryUI::OnDisable() {
    auto& views = InventoryController::inventoriesUI();
    views.erase(std::remove_if(views.begin(), views.end(),
                               [this](const Engine::Ref<InventoryUI>& v) { return !v || v == this; }),
                views.end());
}

Engine::Sprite InventoryUI::GetNearestSprite(const Inventory* inv, int durability, int slot) {
    if (!Inventory::Valid(inv) || slot < 0 || slot >= inv->SlotAmount()) return {};
    return GetNearestSprite((*inv)[slot].item, durability);
}

}  // namespace Stowline
