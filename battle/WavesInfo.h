#pragma once

#include "platform/core/Component.h"

#include <vector>

// Waves of the older tower-defence flow: the pause before each wave, read by
// its waves timer.
class WavesInfo : public Engine::Component {
public:
    std::vector<float> wavesTimeouts;
};
