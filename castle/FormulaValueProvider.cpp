/*
 * Computes a price from a level by one power, one product and one rounding.
 */
#include "castle/FormulaValueProvider.h"

#include "platform/text/Rounding.h"

#include <cmath>
#include <cstdint>
#include <limits>

int FormulaValueProvider::Get(int level) const {
    // The constructor's `open` is kept in _first and its `first` in _step.
    if (level == 0) return _first;
    // With _step 100 and _mult 1.5, level 1 gives 1.5^2 x 100 = 225.
    const float p = std::pow(_mult, static_cast<float>(level + 1));
    const float q = p * static_cast<float>(_step);
    if (std::isnan(q)) return std::numeric_limits<std::int32_t>::max();
    return Engine::RoundToInt32(static_cast<double>(q));
}
