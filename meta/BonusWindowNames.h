/*
 * Two switches map a bonus kind to fixed text; nothing is allocated, since the views point at
 * string literals. The window names must match the template names registered in
 * BonusWindowsBuilder.cpp, so rename both together.
 */
#pragma once

#include "castle/BonusType.h"

#include <string_view>

// The window a bonus ticket opens for each kind, and the kind's name in log lines.
constexpr std::string_view BonusWindowName(BonusType t) {
    switch (t) {
        case BonusType::EXTRA_INCOME:
            return "HWBonusExtraIncome";
        case BonusType::GEMS:
            return "HWBonusGems";
        case BonusType::MOVE_FASTER:
            return "HWBonusMoveFaster";
        case BonusType::CHEST:
            return "HWBonusChest";
        case BonusType::MINE_BOOST:
            return "HWBonusMineBoost";
        case BonusType::HEALTH:
            return "HWBonusHealth";
        case BonusType::CASTLE_BOOST:
            return "HWBonusCastleBoost";
        case BonusType::MANA:
            return "HWBonusMana";
    }
    // Reached by a value outside the cases, which yields an empty view whose data() is null.
    return {};
}

constexpr std::string_view BonusTypeName(BonusType t) {
    switch (t) {
        case BonusType::EXTRA_INCOME:
            return "EXTRA_INCOME";
        case BonusType::GEMS:
            return "GEMS";
        case BonusType::MOVE_FASTER:
            return "MOVE_FASTER";
        case BonusType::CHEST:
            return "CHEST";
        case BonusType::MINE_BOOST:
            return "MINE_BOOST";
        case BonusType::HEALTH:
            return "HEALTH";
        case BonusType::CASTLE_BOOST:
            return "CASTLE_BOOST";
        case BonusType::MANA:
            return "MANA";
    }
    // A new kind needs a case here as well as above, or its log name comes out empty.
    return {};
}
