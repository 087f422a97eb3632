#pragma once

#include "castle/IValueProvider.h"

#include <map>

// Values given level by level; a level without an entry reads 0.
class PresetValueProvider : public IValueProvider {
public:
    // Stores one level's value; false (nothing changed) when the level has one.
    bool Add(int key, int value) { return values.emplace(key, value).second; }
    int Get(int level) const override {
        const auto it = values.find(level);
        return it == values.end() ? 0 : it->second;
    }

    std::map<int, int> values;
};
