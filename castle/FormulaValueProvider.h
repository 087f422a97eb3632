#pragma once

#include "castle/IValueProvider.h"

// Building prices: level 0 costs the opening price; level L costs
// first x mult^(L + 1), computed in single precision and rounded half to
// even. Prices beyond the int32 range (or not a number) read INT32_MAX, so
// they are never affordable.
class FormulaValueProvider : public IValueProvider {
public:
    FormulaValueProvider(int open, int first, float mult) : _step(first), _first(open), _mult(mult) {}
    int Get(int level) const override;

private:
    int _step;
    int _first;
    float _mult;
};
