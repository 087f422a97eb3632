#pragma once

#include "platform/text/NumberCulture.h"

#include <string>

// Amount texts of wallets, prices and rewards.
class PriceUtils {
public:
    // 999 -> "999", 1500 -> "1.5K", 1000 -> "1K", 2500000 -> "2.5M"; below
    // 1000 (negatives too) the plain digits.
    static std::string ConvrsionMoneyText(int value);
    // Digits grouped by "." in threes: 1234567 -> "1.234.567".
    static std::string ToText(int price);
    // f / multiple rounded half to even, times multiple, rounded again.
    static int ToNearestMultiple(float f, int multiple);

    // No decimals by default, "." between groups and before decimals.
    static const Engine::NumberCulture& _format();
};
