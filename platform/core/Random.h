#pragma once

#include <cstdint>

namespace Engine {

// The engine's random source. Integer ranges include min and exclude max
// (max <= min gives min); float ranges include both ends. Seedable, so runs
// reproduce.
class Random {
public:
    static void InitState(uint32_t seed);
    // Back to the state before any InitState.
    static void ResetState();
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float Value();  // 0..1, both included
    static uint32_t NextUInt();
};

}  // namespace Engine
