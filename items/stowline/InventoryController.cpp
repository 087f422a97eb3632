/*
 * Keeps the shared inventory list, the list of views and one snapshot in function-local statics,
 * and builds lookup, permission tests, event raising and the add operations on them. An add checks
 * the inventory's flags, then the slot's flags and whitelist, writes the slot and hands back the
 * amount it could not place. AddItem tops up matching stacks first and passes the rest to
 * FillNewSlots, which AddItemToNewSlot uses directly, while AddItemToSlot deals with one given
 * slot. Events leave through the Raise overloads and go nowhere while no handler is current.
 */
#include "items/stowline/InventoryController.h"

#include "items/ItemAssetController.h"
#include "items/stowline/InventoryUI.h"
#include "items/stowline/StowlineErrors.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/text/CompositeFormat.h"

#include <algorithm>

namespace Stowline {

namespace {
using Args = InventoryHandler;
// Built on first use and then shared by the save, load and reset functions. This is the writable
// access, kept inside the unnamed namespace; inventoryData() gives callers a const view of the
// same object.
std::optional<InventoryData>& Snapshot() {
    static std::optional<InventoryData> data;
    return data;
}
// Does not return, so callers go on to use the pointer they tested without a further branch.
[[noreturn]] void Missing(const std::string& line, const char* param, const char* message) {
    Engine::Log::Error(line);
    throw ArgumentNullException(param, message);
}
}  // namespace

InventoryController::Hooks& InventoryController::HeroHooks() { return Engine::SceneHeld<Hooks>(); }

std::vector<Engine::Ref<Inventory>>& InventoryController::inventories() {
    static std::vector<Engine::Ref<Inventory>> list;
    return list;
}

std::vector<Engine::Ref<InventoryUI>>& InventoryController::inventoriesUI() {
    static std::vector<Engine::Ref<InventoryUI>> list;
    return list;
}

const std::optional<InventoryData>& InventoryController::inventoryData() { return Snapshot(); }

// Also drops the hero hook, so whoever filled it has to fill it again afterwards.
void InventoryController::ResetState() {
    inventories().clear();
    inventoriesUI().clear();
    Snapshot().reset();
    HeroHooks() = {};
}

// The callers here test inv for null first. The reference points into inv->slots, so writes
// through it change the inventory, and it must not be kept across a resize of that vector.
Slot& InventoryController::SlotAt(Inventory* inv, int index, const char* paramName) {
    if (index < 0 || index >= inv->SlotAmount())
        throw ArgumentOutOfRangeException(paramName,
                                          "Index was out of range. Must be non-negative and less than "
                                          "the size of the collection.");
    return inv->slots[static_cast<size_t>(index)];
}

// A slot without a whitelist takes whatever item is offered. This test is separate from the
// protection flags, so overriding protection does not lift it.
bool InventoryController::WhitelistAccepts(const Slot& slot, const Item* item) {
    return !slot.whitelist || ItemAssetController::ContainsWNull(slot.whitelist->itemsList, item);
}

// Lookups and snapshot.

Inventory* InventoryController::GetInventoryById(int id) {
    // Empty entries are skipped and the first match wins, so with duplicate ids the later
    // inventory cannot be reached by id.
    for (auto& r : inventories())
        if (r && r->id == id) return r.Get();
    // An unknown id is an ordinary answer, unlike an unknown key, which throws.
    return nullptr;
}

Inventory* InventoryController::GetInventoryWithKey(const std::string& key) {
    for (auto& r : inventories())
        if (r && r->key == key) return r.Get();
    throw InvalidOperationException("Sequence contains no matching element");
}

Inventory* InventoryController::GetInventory(int index) {
    auto& list = inventories();
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        throw ArgumentOutOfRangeException("index", "Index was out of range.");
    // The entry itself may be empty, so test the result for null as GetSlotInInventory does.
    return list[static_cast<size_t>(index)].Get();
}

// Returns a copy of the slot; assigning to its fields leaves the slot in the inventory as it was.
Slot InventoryController::GetSlotInInventory(int invIndex, int slotIndex) {
    Inventory* inv = GetInventory(invIndex);
    if (!inv) throw ArgumentNullException("inv", "Null inventory provided");
    return SlotAt(inv, slotIndex, "slotIndex");
}

InventoryData InventoryController::SaveInventoryData() {
    // Overwrites the previous snapshot, since one is kept at a time. The caller receives an
    // InventoryData object of its own.
    Snapshot() = InventoryData{inventories()};
    return *Snapshot();
}

InventoryData InventoryController::LoadInventoryData(const InventoryData& loadData) {
    // The registry is replaced, not merged, and the list of views is left alone. Assigning it
    // before the new snapshot is taken also lets a caller pass the current snapshot, which is
    // overwritten only afterwards.
    inventories() = loadData.inventories;
    return SaveInventoryData();
}

const ToolTipInfo* InventoryController::GetTooltipInfoFromSlot(Inventory* inv, int slot) {
    if (!Inventory::Valid(inv)) {
        Engine::Log::Error("Null inventory provided for GetTooltipInfoFromSlot");
        return nullptr;
    }
    // Checked here instead of through SlotAt because a bad index is logged and answered with null,
    // not thrown.
    if (slot < 0 || slot >= inv->SlotAmount()) {
        Engine::Log::Error(
            "Slot number provided for GetTooltipInfoFromSlot is outside the inventory slots array bounds");
        return nullptr;
    }
    const Slot& s = (*inv)[slot];
    // The pointer refers to the tooltip inside the item, so it must not outlive that item. An
    // empty slot gives null without a log entry.
    return s.item ? &s.item->tooltip : nullptr;
}

// Permissions.

bool InventoryController::AcceptsInventoryProtection(const Inventory* inv, MethodType methodType) {
    // Locked is tested before the flag masks, so it refuses whatever the method is. An invalid
    // inventory is refused the same way.
    if (!Inventory::Valid(inv) || inv->interactiable == InventoryProtection::Locked) return false;
    const InventoryProtection p = inv->interactiable;
    switch (methodType) {
        case MethodType::Add:
            return HasAll(p, InventoryProtection::Add);
        case MethodType::Remove:
            return HasAll(p, InventoryProtection::Remove);
        case MethodType::Use:
            return HasAll(p, InventoryProtection::Use);
        case MethodType::Swap:
            return HasAll(p, InventoryProtection::InventoryToInventory);
        case MethodType::LocalSwap:
            return HasAll(p, InventoryProtection::SlotToSlot);
        // Dropping needs both bits of DropInvFlags: an inventory that grants Remove but not Drop
        // refuses.
        case MethodType::Drop:
            return HasAll(p, DropInvFlags);
        // Initialize, Craft and Utility have no case of their own, so they need the full set of
        // flags.
        default:
            return HasAll(p, AllInventoryFlags);
    }
}

bool InventoryController::AcceptsSlotProtection(const Slot& slot, MethodType methodType) {
    const SlotProtection p = slot.interative;
    if (p == SlotProtection::Locked) return false;
    switch (methodType) {
        case MethodType::Add:
            return HasAll(p, SlotProtection::Add);
        case MethodType::Remove:
            return HasAll(p, SlotProtection::Remove);
        case MethodType::Use:
            return HasAll(p, SlotProtection::Use);
        // Slots have a single swap flag, so moves within one inventory and between two are judged
        // alike.
        case MethodType::Swap:
        case MethodType::LocalSwap:
            return HasAll(p, SlotProtection::Swap);
        // Drop lands here together with Initialize, Craft and Utility, so it needs the full slot
        // mask and not just Remove.
        default:
            return HasAll(p, AllSlotFlags);
    }
}

// Events.

void InventoryController::Raise(BroadcastEventType e, const Args::AddItemEventArgs& a) {
    // Broadcast takes one pointer per argument type. Each Raise overload fills its own position
    // and leaves the other seven null, so the position must match the type. The pointer refers to
    // the caller's object.
    if (auto* h = InventoryHandler::current())
        h->Broadcast(e, &a, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}
void InventoryController::Raise(BroadcastEventType e, const Args::RemoveItemEventArgs& a) {
    if (auto* h = InventoryHandler::current())
        h->Broadcast(e, nullptr, &a, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}
void InventoryController::Raise(BroadcastEventType e, const Args::SwapItemsEventArgs& a) {
    if (auto* h = InventoryHandler::current())
        h->Broadcast(e, nullptr, nullptr, &a, nullptr, nullptr, nullptr, nullptr, nullptr);
}
void InventoryController::Raise(BroadcastEventType e, const Args::SwapItemsTrhuInvEventArgs& a) {
    if (auto* h = InventoryHandler::current())
        h->Broadcast(e, nullptr, nullptr, nullptr, &a, nullptr, nullptr, nullptr, nullptr);
}
void InventoryController::Raise(BroadcastEventType e, const Args::UseItemEventArgs& a) {
    if (auto* h = InventoryHandler::current())
        h->Broadcast(e, nullptr, nullptr, nullptr, nullptr, &a, nullptr, nullptr, nullptr);
}
void InventoryController::Raise(BroadcastEventType e, const Args::DropItemEventArgs& a) {
    if (auto* h = InventoryHandler::current())
        h->Broadcast(e, nullptr, nullptr, nullptr, nullptr, nullptr, &a, nullptr, nullptr);
}
void InventoryController::Raise(BroadcastEventType e, const Args::InitializeInventoryEventArgs& a) {
    if (auto* h = InventoryHandler::current())
        h->Broadcast(e, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &a, nullptr);
}
void InventoryController::Raise(BroadcastEventType e, const Args::CraftItemEventArgs& a) {
    if (auto* h = InventoryHandler::current())
        h->Broadcast(e, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &a);
}

// Adds.

int InventoryController::AddItem(Inventory* inv, Item* item, int amount, int durability) {
    // The full argument list is spelled out to reach the longer overload; passing durability as
    // the fourth and last argument would call this same function again.
    return AddItem(inv, item, amount, nullptr, BroadcastEventType::AddItem, false, durability);
}
// Despite sharing the name, this form works on the given slot alone and does not spread a surplus
// over others.
int InventoryController::AddItem(Inventory* inv, Item* item, int amount, int slotNumber, int durability) {
    return AddItemToSlot(inv, item, amount, slotNumber, durability);
}
int InventoryController::AddItemToNewSlot(Inventory* inv, Item* item, int amount, int durability) {
    return AddItemToNewSlot(inv, item, amount, nullptr, BroadcastEventType::AddItem, false, durability);
}
int InventoryController::AddItemToSlot(Inventory* inv, Item* item, int amount, int slotNumber, int durability) {
    return AddItemToSlot(inv, item, amount, slotNumber, nullptr, BroadcastEventType::AddItem, false, durability);
}

namespace {
// Fills free slots; `alreadyAdded` counts what a caller topped up before, so
// the event carries the whole amount added by the operation.
int FillNewSlots(Inventory* inv, Item* item, int amount, Item* itemInstance, BroadcastEventType e,
                 bool overrideSlotProtection, int durability, int alreadyAdded) {
    using IC = InventoryController;
    // Is -1 for an inventory without slots; the loop then does not run and the whole amount comes
    // back.
    const int last = inv->SlotAmount() - 1;
    int placed = alreadyAdded;
    auto done = [&](int left) {
        IC::Raise(e, Args::AddItemEventArgs(inv, true, false, item, placed, std::nullopt));
        return left;
    };
    for (int i = 0; i <= last; ++i) {
        Slot& s = inv->slots[static_cast<size_t>(i)];
        // A refused slot is passed over and the search goes on with the next one.
        if (!IC::SlotAccepts(s, IC::MethodType::Add, overrideSlotProtection) || !IC::WhitelistAccepts(s, item))
            continue;
        if (s.item) {
            if (!item->stackable && i == last) {
                Engine::Log::Info("Not Enought Room");
                return amount;
            }
            continue;
        }
        // With maxAmount 20 and 45 to place, three free slots receive 20, 20 and 5. A
        // non-stackable item takes one slot per unit.
        const int n = item->stackable ? std::min(amount, item->maxAmount) : 1;
        Slot::SetItemProperties(s, item, n, durability, itemInstance);
        amount -= n;
        placed += n;
        if (amount <= 0) return done(0);
        if (i == last) {
            Engine::Log::Info(item->stackable
                                  ? std::string("Not Enought Room")
                                  : Engine::CompositeFormat::Format("Not enougth room for {0} items", amount));
            return done(amount);
        }
    }
    Engine::Log::Info("Not Enought Room");
    return amount;
}
}  // namespace

int InventoryController::AddItem(Inventory* inv, Item* item, int amount, Item* itemInstance, BroadcastEventType e,
                                 bool overrideSlotProtection, std::optional<int> durability) {
    // Runs before the item test, so a locked or invalid inventory returns the amount untouched
    // even when item is null.
    if (!AcceptsInventoryProtection(inv, MethodType::Add)) return amount;
    if (!item) Missing("Null item provided for AddItem", "item", "Null Item was provided");
    if (!itemInstance) itemInstance = item;
    // Non-stackable units cannot share a slot, so the top-up loop below is skipped for them.
    if (!item->stackable) return AddItemToNewSlot(inv, item, amount, itemInstance, e, false, durability);
    if (amount <= 0) return amount;
    const int asked = amount;
    // Topping up changes the amount alone: the stack keeps its durability and instance. The
    // durability argument matters only for slots filled afterwards.
    for (Slot& s : inv->slots) {
        // The instance test keeps units whose instances differ under Item::ValueEqual in separate
        // stacks, even when they are the same item.
        if (s.item != item || !Item::ValueEqual(s.ItemInstance(), itemInstance) || s.amount == item->maxAmount ||
            !SlotAccepts(s, MethodType::Add, overrideSlotProtection) || !WhitelistAccepts(s, item))
            continue;
        const int a = s.amount;
        // With a maximum of 10 and a stack of 7, adding 3 fits exactly and ends the loop. Adding 5
        // does not: the stack goes to 10, 3 are used up and 2 move on to the next slot.
        if (a + amount <= item->maxAmount) {
            s.amount = a + amount;
            amount = 0;
            break;
        }
        s.amount = item->maxAmount;
        amount -= item->maxAmount - a;
    }
    // asked - amount is what the loop placed. With 5 asked and 3 topped up, FillNewSlots gets 2 to
    // place and starts its count at 3.
    if (amount > 0)
        return FillNewSlots(inv, item, amount, itemInstance, e, false, durability.value_or(item->durability),
                            asked - amount);
    Raise(e, Args::AddItemEventArgs(inv, false, false, item, asked, std::nullopt));
    return 0;
}

// Leaves existing stacks as they are, even when they have room. A missing inventory throws here
// before permissions are looked at.
int InventoryController::AddItemToNewSlot(Inventory* inv, Item* item, int amount, Item* itemInstance,
                                          BroadcastEventType e, bool overrideSlotProtection,
                                          std::optional<int> durability) {
    if (!Inventory::Valid(inv))
        Missing("Null inventory provided for AddItemToNewSlot", "inv", "Null inventory provided");
    if (!item) Missing("Null item provided for AddItemToNewSlot", "inv", "Null item provided");
    // Zero and negative amounts come back unchanged, before a slot is touched.
    if (!AcceptsInventoryProtection(inv, MethodType::Add) || amount <= 0) return amount;
    return FillNewSlots(inv, item, amount, itemInstance ? itemInstance : item, e, overrideSlotProtection,
                        durability.value_or(item->durability), 0);
}

int InventoryController::AddItemToSlot(Inventory* inv, Item* item, int amount, int slotNumber, Item* itemInstance,
                                       BroadcastEventType e, bool overrideSlotProtection,
                                       std::optional<int> durability) {
    if (!Inventory::Valid(inv)) Missing("Null inventory provided for AddItemToSlot", "inv", "Null inventory provided");
    if (!item) Missing("Null item provided for AddItemToSlot", "item", "Null item provided");
    // A bad index throws even if the inventory would refuse the add, because the slot is resolved
    // before permissions are tested.
    Slot& s = SlotAt(inv, slotNumber, "slotNumber");
    if (!AcceptsInventoryProtection(inv, MethodType::Add) || !SlotAccepts(s, MethodType::Add, overrideSlotProtection) ||
        !WhitelistAccepts(s, item))
        return amount;
    const int dur = durability.value_or(item->durability);
    if (!itemInstance) itemInstance = item;
    const int max = item->maxAmount;
    auto added = [&](int n) { Raise(e, Args::AddItemEventArgs(inv, false, true, item, n, slotNumber)); };
    if (item->stackable) {
        if (s.item) {
            if (s.item != item) {
                Engine::Log::Info(
                    Engine::CompositeFormat::Format("Slot {0} is already occupied with a different item", slotNumber));
                // Differs from a leftover, which is zero or more for a positive amount. A
                // non-stackable item aimed at an occupied slot gets its amount back instead.
                return -1;
            }
            if (!Item::ValueEqual(s.ItemInstance(), itemInstance)) return amount;
            if (amount <= 0) return amount;
            const int a = s.amount;
            const int current = s.durability();
            // With a maximum of 10, 7 in the slot and 5 offered, the slot goes to 10 and 2 come
            // back. An exact fill takes this branch too and returns 0. The slot's own durability
            // and instance are written back, so the arguments do not alter an existing stack.
            if (amount + a >= max) {
                Slot::SetItemProperties(s, item, max, current, s.ItemInstance());
                return amount + a - max;
            }
            Slot::SetItemProperties(s, item, amount + a, current, s.ItemInstance());
            added(amount);
            return 0;
        }
        if (amount <= 0) return amount;
        // An empty slot takes at most one full stack: 25 offered with a maximum of 20 gives back
        // 5.
        if (amount >= max) {
            Slot::SetItemProperties(s, item, max, dur, itemInstance);
            return amount - max;
        }
        Slot::SetItemProperties(s, item, amount, dur, itemInstance);
        added(amount);
        return 0;
    }
    if (s.item) return amount;
    Slot::SetItemProperties(s, item, 1, dur, itemInstance);
    added(1);
    // The slot holds a single unit of a non-stackable item, so 3 offered gives back 2.
    return std::max(amount - 1, 0);
}

}  // namespace Stowline
