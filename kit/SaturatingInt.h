#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace WickerTools {

// The int nearest to value: sums of stored or authored ints are worked out in
// 64 bits and stop at the int range instead of wrapping.
constexpr int SaturateToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

constexpr int SaturatingAdd(int a, std::int64_t b) { return SaturateToInt(std::int64_t{a} + b); }

}  // namespace WickerTools
