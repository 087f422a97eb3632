#pragma once

#include "platform/core/Component.h"

// The tax worker's purse. The statics are the tax office's figures that the
// castle's bonuses set: the most coins a worker takes from a mine at once and
// the share of extra coins it pays in at the heal home.
class TaxView : public Engine::Component {
public:
    static inline int Capacity = 500;
    static inline float Mult = 1;

    int currentCouns = 0;  // coins carried
};
