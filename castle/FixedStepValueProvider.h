#pragma once

#include "castle/IValueProvider.h"

// A linear bonus: level 0 gives `_first`, every other level adds `_step`. The
// value is what that level adds, not a running total.
class FixedStepValueProvider : public IValueProvider {
public:
    FixedStepValueProvider(int step, int first) : _step(step), _first(first) {}
    int Get(int level) const override { return level == 0 ? _first : _step; }

private:
    int _step;
    int _first;
};
