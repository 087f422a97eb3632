#pragma once

#include <string>
#include <utility>
#include <vector>

// A building's value tables: per-level bonuses under string keys and prices.
class IUpgradeLevel {
public:
    using KeyValue = std::pair<std::string, int>;

    virtual ~IUpgradeLevel() = default;
    // 0 when the building has no such key.
    virtual int Get(const std::string& key, int level) const = 0;
    virtual int GetPrice(int level) const = 0;
    // Every key with its value at `level`, in the order the keys were added;
    // computed afresh on every call.
    virtual std::vector<KeyValue> GetAll(int level) const = 0;
};
