#pragma once

#include "castle/BuildingValuesBase.h"

#include <string>
#include <vector>

// The display lines of the mill: coin rate, mana rate and the castle's coin store.
class BuildingMillParamValues : public BuildingValuesBase {
public:
    using BuildingValuesBase::BuildingValuesBase;

protected:
    std::vector<std::string> Lines(int level) const override;
    std::vector<std::string> CurrentLines() const override;
};
