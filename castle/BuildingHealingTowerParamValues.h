#pragma once

#include "castle/BuildingOneParamValues.h"

#include <string>
#include <vector>

// The display lines of the healing tower: its healing speed-up (`_valueName`,
// behind the sprite tag `_icon`), or that it is a place for healing.
class BuildingHealingTowerParamValues : public BuildingOneParamValues {
public:
    using BuildingOneParamValues::BuildingOneParamValues;

protected:
    std::vector<std::string> Lines(int level) const override;
    std::vector<std::string> CurrentLines() const override;
};
