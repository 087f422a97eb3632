#pragma once

#include "castle/BuildingValuesBase.h"
#include "castle/HeroClass.h"

#include <string>
#include <utility>
#include <vector>

// The display lines of a hero house (house, barracks, archery): the class's attack and
// hit points. `_valueName` is the class name and the prefix of its keys;
// `_color` six hex digits of the class colour.
class BuildingHeroValues : public BuildingValuesBase {
public:
    BuildingHeroValues(const UpgradeCastle* upgradeCastle, HeroClass classParam, std::string valueName,
                       std::string color)
        : BuildingValuesBase(upgradeCastle),
          _classParam(classParam),
          _valueName(std::move(valueName)),
          _color(std::move(color)) {}

protected:
    std::vector<std::string> Lines(int level) const override;
    std::vector<std::string> CurrentLines() const override;

private:
    HeroClass _classParam;
    std::string _valueName;
    std::string _color;
};
