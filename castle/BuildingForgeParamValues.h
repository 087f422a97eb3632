#pragma once

#include "castle/BuildingValuesBase.h"

#include <string>
#include <vector>

// The display lines of the forge: the castle-wide attack and hit-point bonuses.
class BuildingForgeParamValues : public BuildingValuesBase {
public:
    using BuildingValuesBase::BuildingValuesBase;

protected:
    std::vector<std::string> Lines(int level) const override;
    std::vector<std::string> CurrentLines() const override;
};
