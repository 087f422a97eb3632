#pragma once

#include <string>

// A unit with a display name and a 0-based level (monsters and heroes).
class IUnitInfo {
public:
    virtual ~IUnitInfo() = default;
    virtual std::string UnitName() const = 0;
    virtual int Lvl() const = 0;
};
