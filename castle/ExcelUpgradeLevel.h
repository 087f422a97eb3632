#pragma once

#include "castle/IUpgradeLevel.h"
#include "castle/IValueProvider.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// The tables of one building as read from the game data: a price provider and
// one provider per bonus key, kept in the order the keys were added.
class ExcelUpgradeLevel : public IUpgradeLevel {
public:
    explicit ExcelUpgradeLevel(std::unique_ptr<IValueProvider> priceProvider);

    // Adds a key; false (the provider is dropped) when the key is there already.
    bool Add(const std::string& key, std::unique_ptr<IValueProvider> value);
    bool Has(const std::string& key) const;

    int Get(const std::string& key, int level) const override;
    int GetPrice(int level) const override;
    std::vector<KeyValue> GetAll(int level) const override;

private:
    std::vector<std::pair<std::string, std::unique_ptr<IValueProvider>>> values;
    std::unique_ptr<IValueProvider> _priceProvider;
};
