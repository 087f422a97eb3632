/*
 * Describes a level without a speed-up as a place for healing and any other by its percentage;
 * CurrentLines gives both lines, even at 0%.
 */
#include "castle/BuildingHealingTowerParamValues.h"

namespace {
constexpr const char* kPlaceForHealing = "<sprite=\"icons_building\" index=16> Place for healing";
}

std::vector<std::string> BuildingHealingTowerParamValues::Lines(int level) const {
    const int value = ValueAt(_valueName, level);
    if (value == 0) return {kPlaceForHealing};
    return {_icon + " +" + Text(value) + "% Faster"};
}

std::vector<std::string> BuildingHealingTowerParamValues::CurrentLines() const {
    return {kPlaceForHealing, _icon + " " + Text(Now()) + "% Faster"};
}
