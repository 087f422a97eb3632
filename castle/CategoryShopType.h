#pragma once

// The gem shop's categories that other windows open it at (the values 1 and
// 3 are reserved). It lives with the castle, the lowest folder that opens the
// shop at one; the shop panel reads it from here.
enum class CategoryShopType { CHEST = 0, TIME_REWIND = 2, MANA = 4, BONUS = 5, BOOSTERS = 6 };
