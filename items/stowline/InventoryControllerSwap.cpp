// Moving items between slots and between inventories.
#include "items/ItemAssetController.h"
#include "items/stowline/InventoryController.h"
#include "items/stowline/StowlineErrors.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace Stowline {

namespace {
using Args = InventoryHandler;
using IC = InventoryController;

// The message is the same for all callers; `param` tells which of the inventories was missing.
[[noreturn]] void Missing(const std::string& line, const char* param) {
    Engine::Log::Error(line);
    throw ArgumentNullException(param, "Null inventory provided");
}

// An empty slot suits anyone, and an item with an empty rank suits any rank. The level test has a
// margin of one: an item whose MinLevel gives 5 passes from a hero value of 4 upwards.
bool SuitsHero(const Slot& s, const IC::HeroContext& hero) {
    if (!s.item) return true;
    return hero.MinLevel >= s.item->MinLevel(s.durability()) - 1 && (s.item->rank.empty() || s.item->rank == hero.Rank);
}

// The swap checks; `between` selects the two-inventory permission and the hero test.
bool SwapAllowed(Inventory* nInv, Inventory* tInv, const Slot& n, const Slot& t, bool between,
                 bool overrideProtection) {
    // Between inventories both sides must permit Swap. Inside one inventory only LocalSwap is
    // asked, and the permission tests show that neither flag implies the other.
    if (between ? !(IC::AcceptsInventoryProtection(nInv, IC::MethodType::Swap) &&
                    IC::AcceptsInventoryProtection(tInv, IC::MethodType::Swap))
                : !IC::AcceptsInventoryProtection(nInv, IC::MethodType::LocalSwap))
        return false;
    // A product slot is refused as a target before the override is looked at, so the override
    // can't open it.
    if (t.isProductSlot) return false;
    // The slots are asked for Swap even in a local move. This is the only check that the override
    // lifts.
    if (!overrideProtection &&
        !(IC::AcceptsSlotProtection(n, IC::MethodType::Swap) && IC::AcceptsSlotProtection(t, IC::MethodType::Swap)))
        return false;
    // The hook is optional, and without it no hero test takes place. Both items are tested because
    // either may end up on the other side.
    if (between && IC::HeroHooks().heroContext) {
        const IC::HeroContext hero = IC::HeroHooks().heroContext();
        if (hero.IsHero && (!SuitsHero(n, hero) || !SuitsHero(t, hero))) return false;
    }
    // The whitelists are checked crosswise, each against the item about to arrive. That item is
    // null when the other slot is empty, so the lookup has to cope with null.
    if (n.whitelist && !ItemAssetController::ContainsWNull(n.whitelist->itemsList, t.item)) return false;
    if (t.whitelist && !ItemAssetController::ContainsWNull(t.whitelist->itemsList, n.item)) return false;
    return true;
}

// Each slot takes the other's item values and keeps its own properties.
// A product slot gives its item only to an empty slot, unless `anyProduct`.
bool Exchange(Slot& n, Slot& t, bool anyProduct = false) {
    // Trading with an occupied slot would put a foreign item into the product slot. An empty
    // partner just takes the product, so it is let through.
    if (n.isProductSlot && t.item && !anyProduct) return false;
    // Both results are built before either slot is written. Assigning n first would make the
    // second result read values that had already been replaced.
    const Slot newN = Slot::WithItemProperties(n, t);
    const Slot newT = Slot::WithItemProperties(t, n);
    n = newN;
    t = newT;
    return true;
}

// When `refused` is set nothing moved, and `result` holds the full amount so that callers can
// return it unchanged. Callers raise their event only for a positive `eventAmount`.
struct Move {
    bool refused = false;
    int result = 0;       // amount not moved
    int eventAmount = 0;  // amount moved
};

// Moves r of N's stack onto T. A T holding another asset is left to `exchange`.
template <class ExchangeFn>
Move PartialMove(Inventory* nInv, int nIndex, Inventory* tInv, int tIndex, int r, ExchangeFn exchange) {
    // Callers have already checked that the two slots differ, that r is positive and that N holds
    // at least r.
    Slot& n = nInv->slots[static_cast<size_t>(nIndex)];
    Slot& t = tInv->slots[static_cast<size_t>(tIndex)];
    // An empty target always takes all of r, along with N's durability and instance. With 10 in N
    // and r of 4, T gets 4 and N keeps 6. T is written first because its values are read from N.
    if (!t.item) {
        Slot::SetItemProperties(t, n.item, r, n.durability(), n.ItemInstance());
        n.amount -= r;
        if (n.amount <= 0) Slot::SetItemProperties(n, IC::nullSlot());
        return {false, 0, r};
    }
    if (t.item == n.item) {
        // Stacks of the same asset with different instances are not merged, since one slot has a
        // single instance and one of the two would be lost.
        if (!Item::ValueEqual(n.ItemInstance(), t.ItemInstance())) return {true, r, 0};
        // The target may have room for only part of r, and the rest goes back to N. With N at 7, r
        // of 5, and a target holding 8 of at most 10, `left` is 3, N ends at 7 - 5 + 3 = 5, and 2
        // count as moved.
        const int former = n.amount;
        const int left =
            IC::AddItemToSlot(tInv, n.item, r, tIndex, n.ItemInstance(), BroadcastEventType::AddItem, false);
        // The slot is looked up afresh because AddItemToSlot can raise an event, and listeners run
        // before it returns. The new amount is worked out from `former`, not from what the slot
        // holds now.
        Slot& again = nInv->slots[static_cast<size_t>(nIndex)];
        again.amount = former - r + left;
        if (again.amount <= 0) Slot::SetItemProperties(again, IC::nullSlot());
        return {false, left, r - left};
    }
    // One slot can't hold two assets, so here the stacks trade places whole instead of being
    // split.
    if (!exchange()) return {true, r, 0};
    return {false, 0, r};
}
}  // namespace

void InventoryController::SwapItemsInSlots(Inventory* inv, int nativeSlot, int targetSlot, BroadcastEventType e,
                                           bool overrideSlotProtection) {
    if (!Inventory::Valid(inv)) Missing("Null inventory provided for SwapItemsInSlots", "inv");
    Slot& n = SlotAt(inv, nativeSlot, "nativeSlot");
    Slot& t = SlotAt(inv, targetSlot, "targetSlot");
    if (!n.item) {
        Engine::Log::Error("Null item provided for SwapItemsInCertainAmountInSlots");
        return;
    }
    if (!SwapAllowed(inv, inv, n, t, false, overrideSlotProtection)) return;
    // Both pointers are saved before the exchange, because n and t refer to the slots and would
    // name the opposite items afterwards.
    Item* nativeItem = n.item;
    Item* targetItem = t.item;
    if (!Exchange(n, t)) return;
    Raise(e, Args::SwapItemsEventArgs(inv, nativeSlot, targetSlot, nativeItem, targetItem, std::nullopt));
}

int InventoryController::SwapItemsInCertainAmountInSlots(Inventory* inv, int nativeSlot, int targetSlot,
                                                         std::optional<int> _amount, BroadcastEventType e,
                                                         bool overrideSlotProtection) {
    if (!Inventory::Valid(inv)) Missing("Null inventory provided for SwapItemsInCertainAmountInSlots", "inv");
    Slot& n = SlotAt(inv, nativeSlot, "nativeSlot");
    Slot& t = SlotAt(inv, targetSlot, "targetSlot");
    if (n.item && !n.item->stackable) {
        SwapItemsInSlots(inv, nativeSlot, targetSlot, BroadcastEventType::SwapItem, false);
        return 0;
    }
    // Leaving the amount out means the whole native stack.
    const int r = _amount.value_or(n.amount);
    if (!SwapAllowed(inv, inv, n, t, false, overrideSlotProtection)) return r;
    // Nothing has moved at this point, so the whole request is returned as not moved. Equal slot
    // numbers must stop here, or PartialMove would top up a stack from itself.
    if (r <= 0 || n.amount < r || nativeSlot == targetSlot) return r;
    bool exchanged = false;
    const Move m = PartialMove(inv, nativeSlot, inv, targetSlot, r, [&] {
        // SwapItemsInSlots returns nothing, so success is read from the target's item. That works
        // because PartialMove calls this only when the two slots hold different assets, so a
        // completed swap must change it.
        Item* before = inv->slots[static_cast<size_t>(targetSlot)].item;
        SwapItemsInSlots(inv, nativeSlot, targetSlot, BroadcastEventType::SwapItem, false);
        exchanged = inv->slots[static_cast<size_t>(targetSlot)].item != before;
        return exchanged;
    });
    // A target that was already full gives no refusal but moves nothing; it must not raise an
    // event either.
    if (m.refused || m.eventAmount <= 0) return m.result;
    Raise(e, Args::SwapItemsEventArgs(inv, nativeSlot, targetSlot, inv->slots[static_cast<size_t>(targetSlot)].item,
                                      inv->slots[static_cast<size_t>(nativeSlot)].item, m.eventAmount));
    return m.result;
}

int InventoryController::SwapItemThruInventoriesSlotToSlot(Inventory* nativeInv, Inventory* targetInv,
                                                           int nativeSlotNumber, int targetSlotNumber, int amount,
                                                           BroadcastEventType e, bool overrideSlotProtection) {
    if (!Inventory::Valid(nativeInv))
        Missing("Null native inventory provided for SwapItemThruInventoriesSlotToSlot", "nativeInv");
    if (!Inventory::Valid(targetInv))
        Missing("Null target inventory provided for SwapItemThruInventoriesSlotToSlot", "targetInv");
    Slot& n = SlotAt(nativeInv, nativeSlotNumber, "nativeSlotNumber");
    Slot& t = SlotAt(targetInv, targetSlotNumber, "targetSlotNumber");
    if (n.item && !n.item->stackable) {
        SwapItemsThruInventoriesInSlots(nativeInv, targetInv, nativeSlotNumber, targetSlotNumber,
                                        BroadcastEventType::SwapTrhuInventory, false);
        return 0;
    }
    // The return value is the amount not moved, so a refusal hands back the request in full.
    if (!SwapAllowed(nativeInv, targetInv, n, t, true, overrideSlotProtection) || n.amount < amount || amount <= 0)
        return amount;
    // The same inventory may be given on both sides, but not with the same slot.
    if (nativeInv == targetInv && nativeSlotNumber == targetSlotNumber) return amount;
    // SwapAllowed has already passed, so the slots are exchanged directly. The final `true` lets a
    // native product slot accept the target's item, which SwapItemsThruInventoriesInSlots does not
    // allow.
    const Move m = PartialMove(nativeInv, nativeSlotNumber, targetInv, targetSlotNumber, amount, [&] {
        return Exchange(nativeInv->slots[static_cast<size_t>(nativeSlotNumber)],
                        targetInv->slots[static_cast<size_t>(targetSlotNumber)], true);
    });
    if (m.refused || m.eventAmount <= 0) return m.result;
    Raise(e,
          Args::SwapItemsTrhuInvEventArgs(nativeInv, targetInv, nativeSlotNumber, targetSlotNumber,
                                          targetInv->slots[static_cast<size_t>(targetSlotNumber)].item,
                                          nativeInv->slots[static_cast<size_t>(nativeSlotNumber)].item, m.eventAmount));
    return m.result;
}

void InventoryController::SwapItemsThruInventoriesInSlots(Inventory* nativeInv, Inventory* targetInv, int nativeSlot,
                                                          int targetSlot, BroadcastEventType e,
                                                          bool overrideSlotProtection) {
    // The thrown parameter is the first invalid inventory: if the native one is valid, the target
    // must be the missing one.
    if (!Inventory::Valid(nativeInv) || !Inventory::Valid(targetInv))
        Missing("Null inventory provided for SwapItemsInSlots",
                Inventory::Valid(nativeInv) ? "targetInv" : "nativeInv");
    Slot& n = SlotAt(nativeInv, nativeSlot, "nativeSlot");
    Slot& t = SlotAt(targetInv, targetSlot, "targetSlot");
    if (!SwapAllowed(nativeInv, targetInv, n, t, true, overrideSlotProtection)) return;
    // Only the target's former item needs saving; after the exchange t.item is the item that came
    // from the native slot.
    Item* targetItem = t.item;
    if (!Exchange(n, t)) return;
    Raise(e, Args::SwapItemsTrhuInvEventArgs(nativeInv, targetInv, nativeSlot, targetSlot, t.item, targetItem,
                                             std::nullopt));
}

// Plans the whole transfer before touching a slot: it picks sources that hold enough, then targets
// with enough room, and only then removes and adds. If either plan falls short it returns false
// with both inventories unchanged. An amount of zero or less skips all of this and raises the
// event with 0.
bool InventoryController::SwapItemThruInventories(Inventory* nativeInv, Inventory* targetInv, Item* item, int amount,
                                                  bool shouldUseInstanceItem, Item* itemInstance,
                                                  bool overrideSlotProtection, BroadcastEventType e) {
    if (!Inventory::Valid(nativeInv))
        Missing("Null native inventory provided for SwapItemThruInventories", "nativeInv");
    if (!Inventory::Valid(targetInv))
        Missing("Null target inventory provided for SwapItemThruInventories", "targetInv");
    if (!item || !AcceptsInventoryProtection(nativeInv, MethodType::Swap) ||
        !AcceptsInventoryProtection(targetInv, MethodType::Swap))
        return false;
    if (!itemInstance) itemInstance = item;
    if (amount > 0) {
        // Sources pass what the removal by slot applies; targets what AddItemToSlot applies.
        if (!AcceptsInventoryProtection(nativeInv, MethodType::Remove) ||
            !AcceptsInventoryProtection(targetInv, MethodType::Add))
            return false;
        std::vector<int> sources;
        int collected = 0;
        for (int i = 0; i < nativeInv->SlotAmount() && collected < amount; ++i) {
            Slot& s = nativeInv->slots[static_cast<size_t>(i)];
            // The Swap test honours the override, but the Remove test passes false because the
            // RemoveItem call below does so too. A slot accepted here and refused there would
            // leave the transfer short.
            if (s.item != item || s.amount <= 0 || !SlotAccepts(s, MethodType::Swap, overrideSlotProtection) ||
                !SlotAccepts(s, MethodType::Remove, false) ||
                (shouldUseInstanceItem && !Item::ValueEqual(s.ItemInstance(), itemInstance)))
                continue;
            sources.push_back(i);
            collected += s.amount;
        }
        if (collected < amount) return false;
        std::vector<int> targets;
        int room = 0;
        for (int i = 0; i < targetInv->SlotAmount() && room < amount; ++i) {
            // Within one inventory, a slot chosen to give items must not also be counted as room
            // for them.
            if (nativeInv == targetInv && std::find(sources.begin(), sources.end(), i) != sources.end()) continue;
            Slot& s = targetInv->slots[static_cast<size_t>(i)];
            if (!SlotAccepts(s, MethodType::Swap, overrideSlotProtection) || !SlotAccepts(s, MethodType::Add, false) ||
                !WhitelistAccepts(s, item))
                continue;
            if (s.item && (s.item != item || !Item::ValueEqual(s.ItemInstance(), itemInstance))) continue;
            if (!item->stackable && s.item) continue;
            // Room left in this slot: with a limit of 10, a stack of 7 has room for 3 and an empty
            // slot for 10. An item that doesn't stack needs an empty slot, which counts as 1.
            const int free = item->stackable ? item->maxAmount - (s.item ? s.amount : 0) : 1;
            if (free <= 0) continue;
            targets.push_back(i);
            room += free;
        }
        if (room < amount) return false;
        int toTake = amount;
        // RemoveItem returns what is still missing, and that goes on to the next source. Moving 6
        // from stacks of 4 and 5 takes 4, then 2, and leaves 3 behind.
        for (int i : sources) {
            if (toTake <= 0) break;
            toTake =
                RemoveItem(nativeInv, i, toTake, false, nullptr, BroadcastEventType::RemoveItem, std::nullopt, false);
        }
        int toPut = amount;
        for (int i : targets) {
            if (toPut <= 0) break;
            toPut = AddItemToSlot(targetInv, item, toPut, i, itemInstance, BroadcastEventType::AddItem, false,
                                  itemInstance->durability);
        }
        if (toTake > 0 || toPut > 0) return false;
    }
    // Several slots may have been involved, so the record has no slot numbers. It comes after the
    // remove and add events of the single steps.
    Raise(e, Args::SwapItemsTrhuInvEventArgs(nativeInv, targetInv, std::nullopt, std::nullopt, item, nullptr,
                                             std::max(amount, 0)));
    return true;
}

}  // namespace Stowline
