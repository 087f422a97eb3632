/*
 * Connects one inventory to its slot views: it draws slot contents, finds the slot under a point
 * and passes clicks and crafting on to InventoryController. A view's position in slots is its slot
 * number, so drawing, hit testing and drag and drop rely on that order. The controller's
 * inventoriesUI list is the shared state through which drag and drop finds the views. Refresh
 * reads the inventory at the moment it is called, so a change shows only after another call.
 */
#include "items/stowline/InventoryUI.h"

#include "items/stowline/InventoryController.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <limits>
#include <string>

namespace Stowline {

Inventory* InventoryUI::SetInventory(Inventory* _inv) {
    inv = Engine::Ref<Inventory>(_inv);
    return _inv;
}

// Registering twice leaves one entry, so a drop meets this view once. OnDisable takes the entry
// out, so a view that is enabled again must be registered again.
void InventoryUI::RegisterAsDropTarget() {
    auto& views = InventoryController::inventoriesUI();
    if (std::none_of(views.begin(), views.end(), [this](const Engine::Ref<InventoryUI>& v) { return v == this; }))
        views.emplace_back(this);
}

// Entries whose view no longer exists are cleared out in the same pass.
void InventoryUI::OnDisable() {
    auto& views = InventoryController::inventoriesUI();
    views.erase(std::remove_if(views.begin(), views.end(),
                               [this](const Engine::Ref<InventoryUI>& v) { return !v || v == this; }),
                views.end());
}

Engine::Vector2 InventoryUI::Centre(Engine::GameObject& go) {
    // Layout runs first so that the rectangle reflects pending changes to the hierarchy.
    Engine::UISystem::LayoutAll();
    const Engine::RectF r = Engine::RectTransform::Of(go).WindowRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

int InventoryUI::NearestSlot(Engine::Vector2 windowPoint) const {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < slots.size(); ++i) {
        // A missing view is skipped but keeps its number, so the result still indexes the
        // inventory.
        if (!slots[i]) continue;
        const float d = Engine::Vector2::Distance(Centre(*slots[i]), windowPoint);
        if (d <= bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void InventoryUI::Refresh() {
    Inventory* inventory = inv.Get();
    if (!inventory) return;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i] || static_cast<int>(i) >= inventory->SlotAmount()) continue;
        const Slot& s = (*inventory)[static_cast<int>(i)];
        // The search includes inactive children and passes over an image on the slot view itself,
        // so the background stays untouched and the first image below it shows the item. An empty
        // slot gets a clear colour as well as no sprite, so that no blank rectangle is drawn.
        for (auto* image : slots[i]->GetComponentsInChildren<Engine::Image>(true))
            if (&image->gameObject() != slots[i].Get()) {
                image->SetSprite(s.item ? GetNearestSprite(s.item, s.durability()) : Engine::Sprite());
                image->SetColor(s.item ? Engine::Color::White() : Engine::Color::Clear());
                break;
            }
        // A single item shows no number, and both the view and the item must allow amounts.
        if (auto* text = slots[i]->GetComponentInChildren<Engine::TextLabel>(true))
            text->SetText(s.item && showAmount && s.item->showAmount && s.amount > 1 ? std::to_string(s.amount)
                                                                                     : std::string());
    }
}

void InventoryUI::UseSlotOnClick(int i) {
    if (useOnClick && inv && i >= 0 && i < inv->SlotAmount())
        InventoryController::UseItemInSlot(inv.Get(), i, BroadcastEventType::UseItem, false);
}

CraftItemData InventoryUI::CraftFromGrid() {
    if (!inv) return CraftItemData::nullData;
    return InventoryController::CraftItem(inv.Get(), CraftItemData(pattern, amount), gridSize, true, true,
                                          static_cast<int>(productSlotsIndex.size()));
}

CraftItemData InventoryUI::CraftExpecting(const std::vector<Item*>& expected) {
    if (!inv || expected.empty() || productSlotsIndex.size() < expected.size()) return CraftItemData::nullData;
    // The probe passes false where CraftFromGrid passes true, and its products are compared before
    // the second call is made. Order and length count: products A, B do not match an expected B,
    // A.
    const CraftItemData probe = InventoryController::CraftItem(inv.Get(), CraftItemData(pattern, amount), gridSize,
                                                               false, true, static_cast<int>(productSlotsIndex.size()));
    if (!probe.items || *probe.items != expected) return CraftItemData::nullData;
    return CraftFromGrid();
}

Engine::Sprite InventoryUI::GetNearestSprite(const Inventory* inv, int durability, int slot) {
    if (!Inventory::Valid(inv) || slot < 0 || slot >= inv->SlotAmount()) return {};
    return GetNearestSprite((*inv)[slot].item, durability);
}

}  // namespace Stowline
