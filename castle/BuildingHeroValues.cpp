/*
 * Builds three lines for a hero class, its coloured name, damage and hit points: Lines reads a
 * level's gains by key, CurrentLines the class's present parameters. A building not found by name
 * among the saved slots gives the single line "None".
 */
#include "castle/BuildingHeroValues.h"

#include "heroes/ClassParams.h"
#include "shell/GameData.h"

#include <algorithm>

std::vector<std::string> BuildingHeroValues::Lines(int level) const {
    return {"<#" + _color + ">" + _valueName,
            "<sprite=\"icons_building\" index=20> +" + Text(ValueAt(_valueName + "Dmg", level)),
            "<sprite=\"icons_building\" index=23> +" + Text(ValueAt(_valueName + "Hp", level))};
}

std::vector<std::string> BuildingHeroValues::CurrentLines() const {
    const Saver* saver = Game::Data::saver;
    // A missing saver counts as not built.
    const bool built = saver && std::any_of(saver->savedSlots.begin(), saver->savedSlots.end(),
                                            [&](const SavedSlot& s) { return s.name == _upgradeCastle->Name; });
    if (!built) return {"None"};
    const ClassParams* params = ParamsOf(_classParam);
    return {"<#" + _color + ">" + _valueName,
            "<sprite=\"icons_building\" index=20> " + Text(params ? params->Class_Dmg() : 0),
            "<sprite=\"icons_building\" index=23> " + Text(params ? params->Class_Hp() : 0)};
}
