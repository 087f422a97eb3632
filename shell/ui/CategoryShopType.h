#pragma once

#include <cstdint>

// Categories of the gem shop ("HPShop"): a shop opened with one of these as
// its argument scrolls to it. The HUD, the item cards and the meta game open
// the shop by name with them, so the kinds live with the window framework.
// The values 1 and 3 are reserved.
enum class CategoryShopType : int32_t {
    CHEST = 0,
    TIME_REWIND = 2,
    MANA = 4,
    BONUS = 5,
    BOOSTERS = 6,
};
