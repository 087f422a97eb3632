/*
 * Guards the two public calls, so that they reach the derived line builders with a definition that
 * has tables and otherwise return an empty list. The table read and the rounding the builders
 * share are here too.
 */
#include "castle/BuildingValuesBase.h"

#include "platform/core/Log.h"
#include "platform/text/Rounding.h"

#include <algorithm>

bool BuildingValuesBase::Usable() const {
    if (_upgradeCastle && _upgradeCastle->upgradeLevel) return true;
    // The flag belongs to the formatter and is mutable, so the const calls can log the first
    // failure and stay quiet afterwards.
    if (!reported_) {
        reported_ = true;
        Engine::Log::Warning("Castle: a building formatter has no building definition; it shows nothing");
    }
    return false;
}

std::vector<std::string> BuildingValuesBase::Get(int level) const {
    if (!Usable()) return {};
    return Lines(level);
}

std::vector<std::string> BuildingValuesBase::GetCurrentBonus() const {
    if (!Usable()) return {};
    return CurrentLines();
}

int BuildingValuesBase::ValueAt(const std::string& key, int level) const {
    return _upgradeCastle && _upgradeCastle->upgradeLevel ? _upgradeCastle->upgradeLevel->Get(key, level) : 0;
}

// Widening a float to double is exact, so a half stays a half: 2.5 gives 2 and 3.5 gives 4.
int BuildingValuesBase::RoundHalfToEven(float value) { return Engine::RoundToInt32(static_cast<double>(value)); }
