/*
 * Keeps a building's bonus tables as a flat list searched front to back, each provider turning a
 * level into a number. Add refuses null providers and duplicate keys, which is why the readers can
 * call every stored provider unchecked.
 */
#include "castle/ExcelUpgradeLevel.h"

ExcelUpgradeLevel::ExcelUpgradeLevel(std::unique_ptr<IValueProvider> priceProvider)
    : _priceProvider(std::move(priceProvider)) {}

bool ExcelUpgradeLevel::Add(const std::string& key, std::unique_ptr<IValueProvider> value) {
    if (!value || Has(key)) return false;
    values.emplace_back(key, std::move(value));
    return true;
}

bool ExcelUpgradeLevel::Has(const std::string& key) const {
    for (const auto& [k, v] : values)
        if (k == key) return true;
    return false;
}

int ExcelUpgradeLevel::Get(const std::string& key, int level) const {
    for (const auto& [k, v] : values)
        if (k == key) return v->Get(level);
    // An unknown key reads like a real bonus of 0; Has tells the two apart.
    return 0;
}

int ExcelUpgradeLevel::GetPrice(int level) const { return _priceProvider ? _priceProvider->Get(level) : 0; }

std::vector<IUpgradeLevel::KeyValue> ExcelUpgradeLevel::GetAll(int level) const {
    std::vector<KeyValue> out;
    out.reserve(values.size());
    for (const auto& [k, v] : values) out.emplace_back(k, v->Get(level));
    return out;
}
