#pragma once

#include "castle/BuildingValuesBase.h"

#include <string>
#include <utility>
#include <vector>

// The display lines of a building of one percent bonus (`_valueName`, shown behind the
// sprite tag `_icon`).
class BuildingOneParamValues : public BuildingValuesBase {
public:
    BuildingOneParamValues(const UpgradeCastle* upgradeCastle, std::string valueName, std::string icon)
        : BuildingValuesBase(upgradeCastle), _valueName(std::move(valueName)), _icon(std::move(icon)) {}

protected:
    std::vector<std::string> Lines(int level) const override;
    std::vector<std::string> CurrentLines() const override;
    // The key's sum over the built levels now.
    int Now() const;

    std::string _valueName;
    std::string _icon;
};
