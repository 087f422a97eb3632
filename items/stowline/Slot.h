#pragma once

#include "items/Item.h"
#include "items/ItemGroup.h"
#include "items/stowline/Protections.h"

#include <memory>
#include <string>

namespace Stowline {

// One place of an inventory, copied by value: an amount of one item asset
// with the slot's own copy of it (its "instance", which carries the slot's
// durability), under the slot's protection and optional whitelist. Copies of
// a slot share the instance, as the record's reference field would.
class Slot {
public:
    static constexpr SlotProtection kAll = static_cast<SlotProtection>(15);

    int amount = 0;
    Item* item = nullptr;
    bool isProductSlot = false;
    SlotProtection interative = kAll;
    ItemGroup* whitelist = nullptr;

    // The empty slot: no item, amount 0, all permissions, no whitelist.
    Slot() = default;
    static const Slot nullSlot;

    explicit Slot(Item* item);
    Slot(Item* item, int amount);
    Slot(Item* item, int amount, bool isProductSlot);
    Slot(Item* item, int amount, bool isProductSlot, int durability);
    Slot(Item* item, int amount, bool isProductSlot, SlotProtection interactive);
    Slot(Item* item, int amount, bool isProductSlot, SlotProtection interactive, ItemGroup* whitelist);
    Slot(Item* item, int amount, bool isProductSlot, SlotProtection interactive, ItemGroup* whitelist, int durability,
         const Item* itemInstance);
    Slot(const Slot& slot, bool isProductSlot, SlotProtection interactive, ItemGroup* whitelist);
    Slot(const Slot& slot, bool isProductSlot, SlotProtection interactive);
    // (item, amount, durability): named, as it would read like (item, amount, isProductSlot).
    static Slot WithDurability(Item* item, int amount, int durability);
    Slot(Item* item, int amount, int durability) = delete;  // use WithDurability

    Slot(const Slot&) = default;
    Slot& operator=(const Slot&) = default;

    // Builders: each makes a new slot with fresh copies of the instance; the
    // forms taking a slot by reference also store the new slot into it.
    static Slot Set(Slot& slot, Item* item, int amount, bool isProductSlot, SlotProtection interactive,
                    ItemGroup* whitelist, int durability, const Item* itemInstance);
    static Slot Set(Item* item, int amount, bool isProductSlot, SlotProtection interactive, ItemGroup* whitelist,
                    int durability, const Item* itemInstance);
    static Slot Set(Slot& slot, const Slot& other);
    // Item values from slot, slot properties (product flag, protection, whitelist) from other.
    static Slot SetSlotProperties(Slot& slot, const Slot& other);
    static Slot WithSlotProperties(const Slot& slot, const Slot& other);
    static Slot SetSlotProperties(Slot& slot, bool isProductSlot, SlotProtection interative, ItemGroup* whitelist);
    static Slot WithSlotProperties(const Slot& slot, bool isProductSlot, SlotProtection interative,
                                   ItemGroup* whitelist);
    // Item values (item, amount, durability, instance) from other, slot properties from slot.
    static Slot SetItemProperties(Slot& slot, const Slot& other);
    static Slot WithItemProperties(const Slot& slot, const Slot& other);
    static Slot SetItemProperties(Slot& slot, Item* item, int amount, int durability, const Item* itemInstance);
    static Slot WithItemProperties(const Slot& slot, Item* item, int amount, int durability, const Item* itemInstance);

    // The slot's own copy of its item, made on first read; none without an item.
    Item* ItemInstance() const;
    void SetItemInstance(std::shared_ptr<Item> instance) { _itemInstance = std::move(instance); }

    // The durability kept in the instance; 0 without an item.
    int durability() const;
    // Guarded: a value above the item's maximum throws DurabilityException.
    void SetDurability(int value);
    // Sets the durability past the guard when op is true (see the contract in the source).
    static bool SetDurability(Slot& slot, int value, bool op);
    bool IsDurabilityValid() const;

    bool HasItem();
    bool HasItem() const { return item != nullptr; }
    // itemName, then "|" and the durability when the item keeps one.
    std::string SaveString() const;

    explicit operator bool() const { return item != nullptr; }
    bool operator!() const { return item == nullptr; }
    friend bool operator<(const Slot& a, const Slot& b) { return a.amount < b.amount; }
    friend bool operator>(const Slot& a, const Slot& b) { return a.amount > b.amount; }
    friend bool operator<=(const Slot& a, const Slot& b) { return a.amount <= b.amount; }
    friend bool operator>=(const Slot& a, const Slot& b) { return a.amount >= b.amount; }

    // A copy of an asset named after it plus "(Instance)"; none for none.
    static std::shared_ptr<Item> MakeInstance(const Item* source);

private:
    void Init(int durabilityValue);
    void EnsureInstance() const;

    mutable std::shared_ptr<Item> _itemInstance;
    bool hasItem = false;
    mutable int _durability = 0;
};

}  // namespace Stowline
