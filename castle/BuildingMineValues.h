#pragma once

#include "castle/BuildingValuesBase.h"

#include <string>
#include <utility>
#include <vector>

// The display lines of a mine: its coin rate and store; `_valueName` is its income key.
class BuildingMineValues : public BuildingValuesBase {
public:
    BuildingMineValues(const UpgradeCastle* upgradeCastle, std::string valueName)
        : BuildingValuesBase(upgradeCastle), _valueName(std::move(valueName)) {}

protected:
    std::vector<std::string> Lines(int level) const override;
    std::vector<std::string> CurrentLines() const override;

private:
    std::string _valueName;
};
