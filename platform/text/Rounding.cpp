#include "platform/text/Rounding.h"

#include <cmath>
#include <limits>

namespace Engine {
namespace {

// `value` already whole (or NaN / infinite).
template <class T>
T Saturate(double value) {
    if (std::isnan(value)) return 0;
    // The limits as doubles: the lower is exact, the upper rounds up to 2^63 / 2^31.
    constexpr double low = static_cast<double>(std::numeric_limits<T>::min());
    constexpr double high = -low;
    if (value <= low) return std::numeric_limits<T>::min();
    if (value >= high) return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

double HalfToEven(double value) {
    const double away = std::round(value);  // halves away from zero
    if (std::fabs(away - value) == 0.5 && std::fmod(away, 2.0) != 0.0) return away - std::copysign(1.0, value);
    return away;
}

}  // namespace

std::int64_t RoundHalfToEven(double value) { return Saturate<std::int64_t>(HalfToEven(value)); }

std::int64_t RoundHalfAwayFromZero(double value) { return Saturate<std::int64_t>(std::round(value)); }

std::int32_t RoundToInt32(double value) { return Saturate<std::int32_t>(HalfToEven(value)); }

std::int32_t SaturatingToInt32(double value) { return Saturate<std::int32_t>(std::trunc(value)); }

}  // namespace Engine
