#pragma once

#include "castle/IBuildingValues.h"
#include "castle/UpgradeCastle.h"

#include <cstdint>
#include <string>
#include <vector>

// Shared part of the building formatters: the definition they read (not
// owned; it lives as long as the scene's castle model) and the table value at
// a level. A formatter without a definition, or one without tables, shows no
// lines (logged once).
class BuildingValuesBase : public IBuildingValues {
public:
    explicit BuildingValuesBase(const UpgradeCastle* upgradeCastle) : _upgradeCastle(upgradeCastle) {}

    std::vector<std::string> Get(int level) const final;
    std::vector<std::string> GetCurrentBonus() const final;

protected:
    virtual std::vector<std::string> Lines(int level) const = 0;
    virtual std::vector<std::string> CurrentLines() const = 0;

    // The building's value of `key` at `level`.
    int ValueAt(const std::string& key, int level) const;
    // A single-precision value to the nearest integer, halves to even.
    static int RoundHalfToEven(float value);
    static std::string Text(int value) { return std::to_string(value); }

    const UpgradeCastle* _upgradeCastle;

private:
    bool Usable() const;
    mutable bool reported_ = false;
};
