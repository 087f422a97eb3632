#pragma once

#include <cstdint>

namespace Stowline {

// What may be done with an inventory as a whole. Locked (0) refuses everything.
enum class InventoryProtection : int32_t {
    Locked = 0,
    InventoryToInventory = 1,
    SlotToSlot = 2,
    Add = 4,
    Remove = 8,
    Use = 16,
    Drop = 32,
};

// What may be done with one slot. Locked (0) refuses everything.
enum class SlotProtection : int16_t {
    Locked = 0,
    Add = 1,
    Remove = 2,
    Swap = 4,
    Use = 8,
};

constexpr InventoryProtection operator|(InventoryProtection a, InventoryProtection b) {
    return static_cast<InventoryProtection>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr SlotProtection operator|(SlotProtection a, SlotProtection b) {
    return static_cast<SlotProtection>(static_cast<int16_t>(static_cast<int16_t>(a) | static_cast<int16_t>(b)));
}
// True when every bit of `flags` is set in `value`.
constexpr bool HasAll(InventoryProtection value, InventoryProtection flags) {
    return (static_cast<int32_t>(value) & static_cast<int32_t>(flags)) == static_cast<int32_t>(flags);
}
constexpr bool HasAll(SlotProtection value, SlotProtection flags) {
    return (static_cast<int16_t>(value) & static_cast<int16_t>(flags)) == static_cast<int16_t>(flags);
}

}  // namespace Stowline
