#pragma once

#include <string>
#include <vector>

// The display lines of one building: what a level adds, and what is in force
// now. An empty line is one the stat widget does not show.
class IBuildingValues {
public:
    virtual ~IBuildingValues() = default;
    virtual std::vector<std::string> Get(int level) const = 0;
    virtual std::vector<std::string> GetCurrentBonus() const = 0;
};
