/*
 * Writes the forge's two lines: Lines shows a level's gains with a plus sign, CurrentLines the
 * bonuses in CastleView's static fields, which need no castle instance.
 */
#include "castle/BuildingForgeParamValues.h"

#include "castle/CastleView.h"

std::vector<std::string> BuildingForgeParamValues::Lines(int level) const {
    return {"<sprite=\"icons_building\" index=13> +" + Text(ValueAt("Dmg", level)),
            "<sprite=\"icons_building\" index=14> +" + Text(ValueAt("Hp", level))};
}

std::vector<std::string> BuildingForgeParamValues::CurrentLines() const {
    return {"<sprite=\"icons_building\" index=7> " + Text(CastleView::bonusDmg),
            "<sprite=\"icons_building\" index=10> " + Text(CastleView::bonusHp)};
}
