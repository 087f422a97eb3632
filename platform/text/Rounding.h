#pragma once

#include <cstdint>

namespace Engine {

// The game's rounding rules on doubles (a float widens exactly). Results
// saturate at the ends of the target range and NaN gives 0, where .NET would
// throw or give an unspecified value.

// Math.Round(x), Convert.ToInt64(x): halves go to the even neighbour
// (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -2.5 -> -2).
std::int64_t RoundHalfToEven(double value);
// Math.Round(x, MidpointRounding.AwayFromZero): 2.5 -> 3, -2.5 -> -3.
std::int64_t RoundHalfAwayFromZero(double value);
// Convert.ToInt32(x): half to even, into int32.
std::int32_t RoundToInt32(double value);
// (int)x: towards zero, saturating, NaN -> 0 (.NET 9's conversion).
std::int32_t SaturatingToInt32(double value);

}  // namespace Engine
