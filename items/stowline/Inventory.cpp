/*
 * Turns authored inventory values into working ones and announces the result. OnEnable copies the
 * authored slots, id, key and protection, then Initialize may replace the slots with a seed,
 * registers the inventory and raises the event. Indexed access throws outside the working slots.
 */
#include "items/stowline/Inventory.h"

#include "items/stowline/InventoryController.h"
#include "items/stowline/StowlineErrors.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace Stowline {

// Changes the authored side alone; the working values follow at the next SetValues.
void Inventory::SetAuthored(std::vector<Slot> authoredSlots, int authoredId, std::string authoredKey,
                            InventoryProtection authoredProtection) {
    inventorySlots = std::move(authoredSlots);
    _slotAmounts = static_cast<int>(inventorySlots.size());
    _id = authoredId;
    _key = std::move(authoredKey);
    _interactiable = authoredProtection;
}

const Slot& Inventory::operator[](int i) const {
    if (i < 0 || static_cast<size_t>(i) >= slots.size())
        throw ArgumentOutOfRangeException("index", "Index was out of range.");
    return slots[static_cast<size_t>(i)];
}

Slot& Inventory::At(int i) {
    if (i < 0 || static_cast<size_t>(i) >= slots.size())
        throw ArgumentOutOfRangeException("index", "Index was out of range.");
    return slots[static_cast<size_t>(i)];
}

void Inventory::SetSlot(int i, const Slot& slot) { At(i) = slot; }

void Inventory::OnEnable() {
    SetValues();
    // Without this reset a second enabling would return early from Initialize, with no seed loaded
    // and no event raised.
    hasInitialized = false;
    Initialize(true, BroadcastEventType::InitializeInventory);
}

void Inventory::SetValues() {
    slots = inventorySlots;
    id = _id;
    interactiable = _interactiable;
    // The name taken here is stored as the authored key, so a later rename doesn't change the key.
    if (_key.empty()) _key = Name();
    key = _key;
}

Inventory* Inventory::Initialize(bool loadSeeds) {
    return Initialize(loadSeeds, BroadcastEventType::InitializeInventory);
}

Inventory* Inventory::Initialize(bool loadSeeds, BroadcastEventType e) {
    if (!IsAlive()) {
        Engine::Log::Error("Null inventory provided for Initialize");
        throw ArgumentNullException("inv", "Null inventory provided");
    }
    // Repeated calls neither reload the seed over changed slots nor raise the event again.
    if (hasInitialized) return this;
    if (loadSeeds && !seeds.empty()) LoadSeed(0);
    // Set before the event, so a listener that calls Initialize returns at once.
    hasInitialized = true;
    auto& registry = InventoryController::inventories();
    // Enabling again resets the flag but not the registry, so this search prevents a second entry.
    if (std::none_of(registry.begin(), registry.end(), [this](const Engine::Ref<Inventory>& r) { return r == this; }))
        registry.emplace_back(this);
    InventoryController::Raise(e, InventoryHandler::InitializeInventoryEventArgs(this));
    return this;
}

bool Inventory::LoadSeed(int index) {
    // A bad index or an empty seed pointer leaves the slots untouched.
    if (index < 0 || static_cast<size_t>(index) >= seeds.size() || !seeds[static_cast<size_t>(index)]) return false;
    slots = seeds[static_cast<size_t>(index)]->seedSlots;
    return true;
}

Inventory* InventoryData::operator[](int i) const {
    if (i < 0 || static_cast<size_t>(i) >= inventories.size())
        throw ArgumentOutOfRangeException("index", "Index was out of range.");
    // A valid index can still give null if that inventory has been destroyed since the snapshot.
    return inventories[static_cast<size_t>(i)].Get();
}

}  // namespace Stowline
