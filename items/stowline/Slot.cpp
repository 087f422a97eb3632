/*
 * Implements a slot as a value whose item asset stays untouched while a private copy, the
 * instance, carries the durability. Most constructors go through Init, and the builders all end in
 * the one constructor that takes an existing instance. Plain copying shares the instance between
 * slots, whereas the builders give the new slot its own. The instance may also be made late, on
 * first read, so even const readers can create it.
 */
#include "items/stowline/Slot.h"

#include "items/stowline/StowlineErrors.h"

namespace Stowline {

namespace {
const char* const kDurabilityError =
    "The value provided for durability is greter than the max durablity\nIf your intentions are of using a "
    "durability greter then the max one, use the SetDurability function with op=true";
}

const Slot Slot::nullSlot{};

std::shared_ptr<Item> Slot::MakeInstance(const Item* source) {
    if (!source) return nullptr;
    auto copy = std::make_shared<Item>(*source);
    copy->name = source->name + "(Instance)";
    return copy;
}

// The instance comes before the durability, which is written into it. A value above the item's
// maximum throws out of the constructor that called this. Constructors without a durability pass
// 0, so their slots start at 0 and not at the asset's own value.
void Slot::Init(int durabilityValue) {
    hasItem = item != nullptr;
    if (!_itemInstance) _itemInstance = MakeInstance(item);
    SetDurability(durabilityValue);
}

Slot::Slot(Item* anItem) : Slot(anItem, 1) {}
Slot::Slot(Item* anItem, int anAmount) : amount(anAmount), item(anItem) { Init(0); }
Slot::Slot(Item* anItem, int anAmount, bool productSlot) : amount(anAmount), item(anItem), isProductSlot(productSlot) {
    Init(0);
}
Slot::Slot(Item* anItem, int anAmount, bool productSlot, int durabilityValue)
    : amount(anAmount), item(anItem), isProductSlot(productSlot) {
    Init(durabilityValue);
}
Slot::Slot(Item* anItem, int anAmount, bool productSlot, SlotProtection interactive)
    : amount(anAmount), item(anItem), isProductSlot(productSlot), interative(interactive) {
    Init(0);
}
Slot::Slot(Item* anItem, int anAmount, bool productSlot, SlotProtection interactive, ItemGroup* list)
    : amount(anAmount), item(anItem), isProductSlot(productSlot), interative(interactive), whitelist(list) {
    Init(0);
}
// Does without Init so that a given instance is copied with its changes and its name, instead of
// starting again from the asset. With a null instance, SetDurability makes one from the item. The
// durability argument overrides whatever the copied instance held.
Slot::Slot(Item* anItem, int anAmount, bool productSlot, SlotProtection interactive, ItemGroup* list,
           int durabilityValue, const Item* itemInstance)
    : amount(anAmount), item(anItem), isProductSlot(productSlot), interative(interactive), whitelist(list) {
    hasItem = item != nullptr;
    if (itemInstance) {
        _itemInstance = std::make_shared<Item>(*itemInstance);
        _itemInstance->name = itemInstance->name;
    }
    SetDurability(durabilityValue);
}
// Carries over item, amount and durability only. The instance is made anew from the asset, so
// other changes to the source's instance are lost; WithSlotProperties keeps them.
Slot::Slot(const Slot& slot, bool productSlot, SlotProtection interactive, ItemGroup* list)
    : amount(slot.amount), item(slot.item), isProductSlot(productSlot), interative(interactive), whitelist(list) {
    Init(slot.durability());
}
// The source's whitelist is not taken over; the new slot has none.
Slot::Slot(const Slot& slot, bool productSlot, SlotProtection interactive)
    : Slot(slot, productSlot, interactive, nullptr) {}

Slot Slot::WithDurability(Item* anItem, int anAmount, int durabilityValue) {
    Slot s;
    s.amount = anAmount;
    s.item = anItem;
    s.Init(durabilityValue);
    return s;
}

Slot Slot::Set(Slot& slot, Item* anItem, int anAmount, bool productSlot, SlotProtection interactive, ItemGroup* list,
               int durabilityValue, const Item* itemInstance) {
    // The new slot is complete before it is assigned, so an exception leaves the old one as it
    // was. The returned copy shares its instance with the stored slot: a durability set through
    // one shows in the other.
    slot = Set(anItem, anAmount, productSlot, interactive, list, durabilityValue, itemInstance);
    return slot;
}
Slot Slot::Set(Item* anItem, int anAmount, bool productSlot, SlotProtection interactive, ItemGroup* list,
               int durabilityValue, const Item* itemInstance) {
    return Slot(anItem, anAmount, productSlot, interactive, list, durabilityValue, itemInstance);
}
// Unlike plain assignment, this gives slot a separate instance, so later durability changes do not
// reach other.
Slot Slot::Set(Slot& slot, const Slot& other) {
    return Set(slot, other.item, other.amount, other.isProductSlot, other.interative, other.whitelist,
               other.durability(), other.ItemInstance());
}
Slot Slot::WithSlotProperties(const Slot& slot, const Slot& other) {
    return WithSlotProperties(slot, other.isProductSlot, other.interative, other.whitelist);
}
Slot Slot::SetSlotProperties(Slot& slot, const Slot& other) {
    slot = WithSlotProperties(slot, other);
    return slot;
}
// Moves the same contents under new rules. An amount of 5 at durability 2 stays 5 at 2, whatever
// protection or whitelist is given.
Slot Slot::WithSlotProperties(const Slot& slot, bool productSlot, SlotProtection interactive, ItemGroup* list) {
    return Set(slot.item, slot.amount, productSlot, interactive, list, slot.durability(), slot.ItemInstance());
}
Slot Slot::SetSlotProperties(Slot& slot, bool productSlot, SlotProtection interactive, ItemGroup* list) {
    slot = WithSlotProperties(slot, productSlot, interactive, list);
    return slot;
}
Slot Slot::WithItemProperties(const Slot& slot, const Slot& other) {
    return WithItemProperties(slot, other.item, other.amount, other.durability(), other.ItemInstance());
}
Slot Slot::SetItemProperties(Slot& slot, const Slot& other) {
    slot = WithItemProperties(slot, other);
    return slot;
}
// The counterpart: the contents are replaced while the product flag, protection and whitelist stay
// with the place. No whitelist or protection check happens here.
Slot Slot::WithItemProperties(const Slot& slot, Item* anItem, int anAmount, int durabilityValue,
                              const Item* itemInstance) {
    return Set(anItem, anAmount, slot.isProductSlot, slot.interative, slot.whitelist, durabilityValue, itemInstance);
}
Slot Slot::SetItemProperties(Slot& slot, Item* anItem, int anAmount, int durabilityValue, const Item* itemInstance) {
    slot = WithItemProperties(slot, anItem, anAmount, durabilityValue, itemInstance);
    return slot;
}

// An instance that exists is kept, even if item has since been pointed at another asset. To change
// the item, use SetItemProperties, which builds a matching instance.
void Slot::EnsureInstance() const {
    if (!_itemInstance && item) _itemInstance = MakeInstance(item);
}

Item* Slot::ItemInstance() const {
    EnsureInstance();
    return _itemInstance.get();
}

int Slot::durability() const {
    if (!item) return 0;
    EnsureInstance();
    // The instance is the authority, because a copy of this slot may have changed it; the field is
    // only refreshed from it.
    _durability = _itemInstance->durability;
    return _durability;
}

void Slot::SetDurability(int value) {
    if (!item) return;
    // Checked before anything is written, so a refused value changes nothing. With a maximum of 6,
    // 6 passes and 7 throws; there is no lower limit.
    if (value > item->durability) throw DurabilityException(kDurabilityError);
    EnsureInstance();
    _durability = value;
    _itemInstance->durability = value;
}

// op false refuses a missing item, a value above the maximum and an item
// without durability; op true stores any value (an item is still needed).
bool Slot::SetDurability(Slot& slot, int value, bool op) {
    if (!op && (!slot.item || value > slot.item->durability || !slot.item->hasDurability)) return false;
    slot._durability = value;
    // With op true and no item, the call still reports false, and durability() goes on reading 0.
    if (!slot.item) return false;
    slot.EnsureInstance();
    slot._itemInstance->durability = value;
    return true;
}

// False only after a value was forced past the maximum, such as 9 on an item whose maximum is 6.
// An empty slot compares 0 with 0 and is valid.
bool Slot::IsDurabilityValid() const { return durability() <= (item ? item->durability : 0); }

// This overload also brings the stored flag up to date, since item is public and can change
// without it.
bool Slot::HasItem() {
    hasItem = item != nullptr;
    return hasItem;
}

// Sword2 at durability 3 gives "Sword2|3", the form SetFullInventory reads back. An empty slot
// gives an empty string.
std::string Slot::SaveString() const {
    if (!item) return {};
    std::string s = item->itemName;
    if (item->hasDurability) s += "|" + std::to_string(durability());
    return s;
}

}  // namespace Stowline
