/*
 * Shows one percent bonus, either a level's table value or the castle's present total.
 */
#include "castle/BuildingOneParamValues.h"

#include "castle/CastleView.h"

std::vector<std::string> BuildingOneParamValues::Lines(int level) const {
    return {_icon + " +" + Text(ValueAt(_valueName, level)) + "%"};
}

// No castle, or no entry for the key, counts as 0, so the line still appears as 0%.
int BuildingOneParamValues::Now() const {
    if (const CastleView* view = CastleView::instance())
        if (const auto it = view->upgradeValues.find(_valueName); it != view->upgradeValues.end()) return it->second;
    return 0;
}

std::vector<std::string> BuildingOneParamValues::CurrentLines() const { return {_icon + " " + Text(Now()) + "%"}; }
