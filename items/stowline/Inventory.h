#pragma once

#include "items/stowline/Protections.h"
#include "items/stowline/Slot.h"
#include "platform/core/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Stowline {

enum class BroadcastEventType;

// A preset content for an inventory.
struct Seed {
    std::vector<Slot> seedSlots;
};

// An authored inventory: authored slots, id, key and protection, copied into
// the working values when the asset is enabled (OnEnable). Initialising
// registers it with InventoryController once.
class Inventory : public Engine::Object {
public:
    static constexpr InventoryProtection kAll = static_cast<InventoryProtection>(63);

    std::vector<std::shared_ptr<Seed>> seeds;
    std::vector<Slot> slots;
    int id = 0;
    std::string key;
    InventoryProtection interactiable = kAll;

    // Authoring: the values SetValues copies.
    void SetAuthored(std::vector<Slot> authoredSlots, int authoredId = 0, std::string authoredKey = {},
                     InventoryProtection authoredProtection = kAll);

    const Slot& operator[](int i) const;
    // Stores a copy of the slot at i; an index outside the slots throws.
    void SetSlot(int i, const Slot& slot);
    Slot& At(int i);

    int SlotAmount() const { return static_cast<int>(slots.size()); }
    bool HasInitialized() const { return hasInitialized; }

    // The asset lifecycle: enabling recopies the authored values and
    // initialises anew; editing the authored values outside play recopies them.
    void OnEnable();
    void OnValidate() { SetValues(); }
    void SetValues();
    Inventory* Initialize(bool loadSeeds = true);
    Inventory* Initialize(bool loadSeeds, BroadcastEventType e);
    bool LoadSeed(int index);

    // The truth test: a live inventory.
    static bool Valid(const Inventory* inv) { return Engine::IsLive(inv); }
    // Marks the asset destroyed (handles to it read empty).
    void DestroyAsset() { MarkDead(); }

private:
    std::vector<Slot> inventorySlots;
    int _slotAmounts = 0;
    int _id = 0;
    std::string _key;
    InventoryProtection _interactiable = kAll;
    bool hasInitialized = false;
};

// A snapshot of the registry: the same inventory objects, not copies.
struct InventoryData {
    std::vector<Engine::Ref<Inventory>> inventories;
    Inventory* operator[](int i) const;
};

}  // namespace Stowline
