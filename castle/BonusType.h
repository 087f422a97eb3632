#pragma once

#include <cstdint>

// Kinds of the timed bonuses. The affordability check is the lowest folder to
// raise them (boxed on ON_CHANCE_UP / ON_CHANCE_DOWN), so the kinds live here;
// the bonus store of the meta game reads them.
enum class BonusType : int32_t {
    EXTRA_INCOME = 0,
    GEMS = 1,
    MOVE_FASTER = 2,
    CHEST = 3,
    MINE_BOOST = 4,
    HEALTH = 5,
    CASTLE_BOOST = 6,
    MANA = 7,
};
