// Removing, dropping and using items.
#include "items/stowline/InventoryController.h"
#include "items/stowline/ItemActions.h"
#include "items/stowline/StowlineErrors.h"
#include "platform/core/Log.h"
#include "platform/text/CompositeFormat.h"

#include <memory>

namespace Stowline {

namespace {
using Args = InventoryHandler;
using IC = InventoryController;
// Both shortage paths below log this text, and the removal tests expect it exactly as it is
// spelled here.
constexpr const char* kShortage = "There arent enought items to take out!";

// Logs first, because the throw ends the call. Being noreturn, it lets callers go on to use the
// checked pointer without an else branch.
[[noreturn]] void Missing(const std::string& line, const char* param, const char* message) {
    Engine::Log::Error(line);
    throw ArgumentNullException(param, message);
}

// The defaults describe a refusal, so an early `return {}` in RemoveFromSlot means that nothing
// was taken and no event went out.
struct SlotRemoval {
    bool refused = true;
    int removed = 0;  // taken from the slot
};

// The shared steps of both removals from one slot. `allowShort` takes what
// there is when the slot holds less than asked (the numeric form).
SlotRemoval RemoveFromSlot(Inventory* inv, int slot, int amount, bool ignoreInstance, Item* itemInstance,
                           BroadcastEventType e, std::optional<Engine::Vector3> dropPosition, bool overrideProtection,
                           bool allowShort) {
    if (!Inventory::Valid(inv))
        Missing("Null inventory provided for RemoveItemInSlot", "inv", "Null inventory provided");
    Slot& s = IC::SlotAt(inv, slot, "slot");
    // These tests come before any change, so an empty slot, a protection that says no or an amount
    // of zero or less leaves the slot as it was. The override reaches only the slot's own
    // protection; the inventory's permission still applies.
    if (!s.item || !IC::AcceptsInventoryProtection(inv, IC::MethodType::Remove) ||
        !IC::SlotAccepts(s, IC::MethodType::Remove, overrideProtection) || amount <= 0)
        return {};
    // With no instance given, the slot's own one stands in, so the comparison below is of the slot
    // with itself. RemoveItem by item falls back to the asset instead, which is stricter.
    if (!itemInstance) itemInstance = s.ItemInstance();
    if (!ignoreInstance && !Item::ValueEqual(s.ItemInstance(), itemInstance)) return {};
    // In the strict form, asking for 6 of 3 takes nothing. With `allowShort` the same request goes
    // on and takes the 3.
    if (amount > s.amount && !allowShort) {
        Engine::Log::Info(kShortage);
        return {};
    }
    const Engine::Vector3 pos = dropPosition.value_or(Engine::Vector3{});
    // The item and an instance for the report are taken while the slot still holds them; once it
    // is emptied below they can't be read from it any more.
    Item* removedItem = s.item;
    std::shared_ptr<Item> removedInstance = Slot::MakeInstance(s.ItemInstance());
    removedInstance->name = s.ItemInstance()->name;
    const int removed = std::min(amount, s.amount);
    // Emptying replaces only the item values. The slot keeps its own properties such as the
    // whitelist, which RemoveFromOneSlot in the tests relies on.
    if (removed == s.amount)
        Slot::SetItemProperties(s, IC::nullSlot());
    else
        s.amount -= removed;
    // A drop is handed to ItemActions with the instance and the position; any other event type is
    // raised here, and its record has no position. Both report the amount really taken, not the
    // amount asked for.
    if (e == BroadcastEventType::DropItem)
        ItemActions::OnDrop(removedInstance.get(), inv, true, slot, removed, false, pos);
    else
        IC::Raise(e, Args::RemoveItemEventArgs(inv, false, removed, removedItem, slot));
    return {false, removed};
}
}  // namespace

// All or nothing: the result is true only when the full amount left the slot.
bool InventoryController::RemoveItemInSlot(Inventory* inv, int slot, int amount, bool ignoreInstance,
                                           Item* itemInstance, BroadcastEventType e,
                                           std::optional<Engine::Vector3> dropPosition, bool overrideSlotProtecion) {
    return !RemoveFromSlot(inv, slot, amount, ignoreInstance, itemInstance, e, dropPosition, overrideSlotProtecion,
                           false)
                .refused;
}

// Returns what is still to be taken, so a caller can pass the result on to the next slot. Asking
// for 6 from a slot of 4 gives 2, and a refusal gives back the whole amount.
int InventoryController::RemoveItem(Inventory* inv, int slot, int amount, bool ignoreInstance, Item* itemInstance,
                                    BroadcastEventType e, std::optional<Engine::Vector3> dropPosition,
                                    bool overrideSlotProtecion) {
    const SlotRemoval r =
        RemoveFromSlot(inv, slot, amount, ignoreInstance, itemInstance, e, dropPosition, overrideSlotProtecion, true);
    return r.refused ? amount : amount - r.removed;
}

// Works in two passes over the slots: the first adds up what may be taken, the second takes it
// from the lowest index upwards. A shortage is found before the second pass, so it changes
// nothing.
bool InventoryController::RemoveItem(Inventory* inv, Item* item, int amount, bool ignoreInstance, Item* itemInstance,
                                     BroadcastEventType e, std::optional<Engine::Vector3> dropPosition,
                                     bool overrideSlotProtection) {
    if (!Inventory::Valid(inv)) Missing("Null inventory provided for RemoveItem", "inv", "Null inventory provided");
    if (!item) Missing("Null item provided for RemoveItem", "item", "Null item provided");
    if (!AcceptsInventoryProtection(inv, MethodType::Remove) || amount <= 0) return false;
    // The asset itself becomes the instance to match. Stacks that differ from it, for example in
    // durability, are then not counted unless `ignoreInstance` is set.
    if (!itemInstance) itemInstance = item;
    // One filter for counting and taking, so only counted slots lose items.
    auto counts = [&](Slot& s) {
        return s.item == item && SlotAccepts(s, MethodType::Remove, overrideSlotProtection) &&
               (ignoreInstance || Item::ValueEqual(s.ItemInstance(), itemInstance));
    };
    int sum = 0;
    for (Slot& s : inv->slots)
        if (counts(s)) sum += s.amount;
    if (sum < amount) {
        Engine::Log::Info(kShortage);
        return false;
    }
    int r = amount;
    int emptied = 0;
    for (int i = 0; i < inv->SlotAmount() && r > 0; ++i) {
        Slot& s = inv->slots[static_cast<size_t>(i)];
        if (!counts(s)) continue;
        // The last stack needed may be larger than the rest. Taking 6 from stacks of 4 and 4
        // empties the first, leaves r at 2, and reduces the second to 2.
        if (s.amount > r) {
            s.amount -= r;
            r = 0;
            break;
        }
        r -= s.amount;
        Slot::SetItemProperties(s, nullSlot());
        emptied = i;
    }
    const Engine::Vector3 pos = dropPosition.value_or(Engine::Vector3{});
    // One report covers the whole amount, however many slots gave items, so the raised record
    // carries no slot number.
    if (e == BroadcastEventType::DropItem)
        ItemActions::OnDrop(item, inv, false, emptied, amount, false, pos);
    else
        Raise(e, Args::RemoveItemEventArgs(inv, false, amount, item, std::nullopt));
    return true;
}

// Dropping needs the Drop permission here and then the Remove permission inside RemoveItem. A null
// item is logged and refused, where RemoveItem would throw. As no instance is passed on, only
// stacks equal to the asset are dropped.
bool InventoryController::DropItem(Inventory* inv, int amount, Engine::Vector3 dropPosition, Item* item,
                                   BroadcastEventType e, bool overrideSlotProtecion) {
    if (!Inventory::Valid(inv)) Missing("Null inventory provided for DropItem", "inv", "Null inventory provided");
    if (!AcceptsInventoryProtection(inv, MethodType::Drop)) return false;
    if (!item) {
        Engine::Log::Error("Null item provided for DropItem");
        return false;
    }
    return RemoveItem(inv, item, amount, false, nullptr, e, dropPosition, overrideSlotProtecion);
}

bool InventoryController::DropItem(Inventory* inv, int amount, Engine::Vector3 dropPosition, int slot,
                                   BroadcastEventType e, bool overrideSlotProtecion) {
    if (!Inventory::Valid(inv)) Missing("Null inventory provided for DropItem", "inv", "Null inventory provided");
    // The permission is asked before the range, so an inventory that forbids drops returns false
    // even for a slot number that would otherwise throw.
    if (!AcceptsInventoryProtection(inv, MethodType::Drop)) return false;
    if (slot < 0 || slot >= inv->SlotAmount()) {
        Engine::Log::Error(
            Engine::CompositeFormat::Format("Invalid slot number provided for DropItem; slot number: {0}", slot));
        throw ArgumentOutOfRangeException("slot", "The slot number provided was out of the inventory slots bounds");
    }
    return RemoveItemInSlot(inv, slot, amount, false, nullptr, e, dropPosition, overrideSlotProtecion);
}

namespace {
// Using a destroy-on-use item in one slot; false when the use stopped.
bool UseDestroying(Inventory* inv, int slot) {
    // Callers must have checked that the slot holds an item, since it is dereferenced at once. The
    // pointer is kept in a local because the removal below can empty the slot before OnUse needs
    // it.
    Slot& s = inv->slots[static_cast<size_t>(slot)];
    Item* item = s.item;
    // An item with durability pays one point per use and is removed only on reaching 0: going from
    // 3 to 2 keeps the stack, going from 1 to 0 takes `useHowManyWhenUsed` items. Without
    // durability, each use takes that many.
    if (item->hasDurability) {
        const int d = s.durability();
        if (d < 1) return false;
        Slot::SetDurability(s, d - 1, false);
        if (s.durability() == 0 && !IC::RemoveItemInSlot(inv, slot, item->useHowManyWhenUsed, false, nullptr,
                                                         BroadcastEventType::RemoveItem, std::nullopt, false))
            return false;
    } else if (!IC::RemoveItemInSlot(inv, slot, item->useHowManyWhenUsed, false, nullptr,
                                     BroadcastEventType::RemoveItem, std::nullopt, false)) {
        return false;
    }
    ItemActions::OnUse(item, inv, slot);
    return true;
}
}  // namespace

void InventoryController::UseItemInSlot(Inventory* inv, int slot, BroadcastEventType e, bool overrideSlotProtection) {
    if (!Inventory::Valid(inv)) Missing("Null inventory provided for UseItemInSlot", "inv", "Null inventory provided");
    Slot& s = SlotAt(inv, slot, "slot");
    if (!AcceptsInventoryProtection(inv, MethodType::Use) || !SlotAccepts(s, MethodType::Use, overrideSlotProtection) ||
        !s.item)
        return;
    Item* item = s.item;
    if (!item->destroyOnUse) {
        ItemActions::OnUse(item, inv, slot);
        return;
    }
    // The event goes out only when the cost was paid. OnUse has reported by then, so a listener
    // sees the item's own report before this one.
    if (UseDestroying(inv, slot)) Raise(e, Args::UseItemEventArgs(inv, item, slot));
}

// A destroy-on-use item is used in the first matching slot only, and the search ends there even if
// that use stopped. Other items are used once in each matching slot that accepts it.
void InventoryController::UseItem(Inventory* inv, Item* item, BroadcastEventType e, bool overrideSlotProtection) {
    if (!Inventory::Valid(inv)) Missing("Null inventory provided for UseItemInSlot", "inv", "Null inventory provided");
    if (!AcceptsInventoryProtection(inv, MethodType::Use) || !item) return;
    for (int i = 0; i < inv->SlotAmount(); ++i) {
        Slot& s = inv->slots[static_cast<size_t>(i)];
        if (!s.item || s.item != item || !SlotAccepts(s, MethodType::Use, overrideSlotProtection)) continue;
        if (item->destroyOnUse) {
            if (UseDestroying(inv, i)) Raise(e, Args::UseItemEventArgs(inv, item, i));
            return;
        }
        if (item->hasDurability) {
            const int d = s.durability();
            // A worn-out slot is passed over instead of ending the loop, so later slots still get
            // their use.
            if (d <= 0) continue;
            Slot::SetDurability(s, d - 1, false);
        }
        ItemActions::OnUse(item, inv, i);
        Raise(e, Args::UseItemEventArgs(inv, item, i));
    }
}

}  // namespace Stowline
