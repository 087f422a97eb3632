#pragma once

#include <cstdint>

// Kinds of the reward popup ("HWFeedback"), its first argument. Battle, items,
// castle and the meta game open the popup by name with these, so the kinds
// live with the window framework.
enum class FeedbackType : int32_t {
    CURRENCY_HARD_FEW = 0,
    CURRENCY_HARD_MEDIUM = 1,
    CURRENCY_HARD_MANY = 2,
    BONUS_MOVE_FASTER = 3,
    BONUS_HEAL = 4,
    BONUS_CASTLE = 5,
    BONUS_MINE = 6,
    CURRENCY_SOFT_FEW = 7,
    CURRENCY_SOFT_MEDIUM = 8,
    CURRENCY_SOFT_MANY = 9,
    CHEST_1 = 10,
    CHEST_2 = 11,
    CHEST_3 = 12,
    CHEST_4 = 13,
    HERO = 14,
    ITEM = 15,
    CURRENCY_MANA_FEW = 16,
    ZONE_START_END = 17,
    ZONE_SNOW_MONSTERS = 18,
    ZONE_MERCILESS_DUNES = 19,
    ZONE_SNOW_VALLEY = 20,
    ZONE_QUICKSAND = 21,
    BOOST_MEDICAL = 22,
    BOOST_ATTACK = 23,
    BOOST_HP = 24,
};
