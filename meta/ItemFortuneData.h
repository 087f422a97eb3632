#pragma once

#include "castle/RouletteRewardType.h"
#include "platform/ui/Image.h"
#include "shell/ui/IRandom.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One prize of a prize list (a wheel slot, a quest chest reward), drawn by
// its weight. `_valueUi` is the text shown; for an item prize the item string.
class ItemFortuneData : public IRandom {
public:
    Engine::Sprite _icon;
    std::string _valueUi;
    int _value = 0;
    RouletteRewardType _rouletteRewardType = RouletteRewardType::soft;
    int _chance = 100;

    const Engine::Sprite& Icon() const { return _icon; }
    const std::string& ValueUi() const { return _valueUi; }
    int Value() const { return _value; }
    RouletteRewardType GetRouletteRewardType() const { return _rouletteRewardType; }
    int Chance() const override { return _chance; }
    void SetValue(int value, std::string valueUI) {
        _value = value;
        _valueUi = std::move(valueUI);
    }
};

// An authored prize list. Read from a table of data/tables with the fields
// Kind (soft, hard, chest, hero, item, mana), Value, ValueUi, Icon and Chance;
// a row of an unknown kind is left out (logged).
struct WheelOfFortuneData {
    std::vector<ItemFortuneData> _itemsFortune;

    static WheelOfFortuneData Read(std::string_view tableName);
};

// The kind named in authored tables; false for an unknown name.
bool RewardTypeNamed(std::string_view name, RouletteRewardType& out);
