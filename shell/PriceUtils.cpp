/*
 * Formats amounts in a short form with K or M and in a grouped form, and rounds to multiples. Both
 * forms share one culture, so their separators agree whatever the device language is.
 */
#include "shell/PriceUtils.h"

#include "platform/text/NumberFormat.h"
#include "platform/text/Rounding.h"

#include <cmath>

const Engine::NumberCulture& PriceUtils::_format() {
    // Built on the first call and shared afterwards; callers get a reference to the same object.
    static const Engine::NumberCulture culture = [] {
        Engine::NumberCulture c = Engine::NumberCulture::Invariant();
        c.numberDecimalDigits = 0;
        c.groupSeparator = ".";
        c.decimalSeparator = ".";
        return c;
    }();
    return culture;
}

std::string PriceUtils::ConvrsionMoneyText(int value) {
    float v = 0;
    const char* suffix = "";
    if (value >= 1000000) {
        v = static_cast<float>(value) / 1000000.0f;
        suffix = "M";
    } else if (value < 1000) {
        return Engine::NumberFormat::ToString(value);
    } else {
        v = static_cast<float>(value) / 1000.0f;
        suffix = "K";
    }
    std::string text;
    // Only a fraction brings out the decimal: 12500 gives 12.5 and "12.5K", 12000 gives 12 and
    // "12K".
    if (v != std::floor(v))
        text = Engine::NumberFormat::ToString(v, "0.0", _format());
    else
        text = Engine::NumberFormat::ToString(static_cast<int>(std::ceil(v)), {}, _format());
    return text + suffix;
}

// "N" takes its number of decimals from the culture, here 0.
std::string PriceUtils::ToText(int price) { return Engine::NumberFormat::ToString(price, "N", _format()); }

int PriceUtils::ToNearestMultiple(float f, int multiple) {
    // Guards the division below.
    if (multiple == 0) return 0;
    // Ties go to the even step: 12.5 by 5 is 2.5 steps, so 2 and 10; 17.5 by 5 is 3.5 steps, so 4
    // and 20.
    const float steps =
        static_cast<float>(Engine::RoundHalfToEven(static_cast<double>(f / static_cast<float>(multiple))));
    return Engine::RoundToInt32(static_cast<double>(steps * static_cast<float>(multiple)));
}
