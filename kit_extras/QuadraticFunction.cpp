/*
 * Finds x where a*x*x + b*x + c equals v, preferring the root with the added square root unless it
 * is negative.
 */
#include "kit_extras/QuadraticFunction.h"

#include <cmath>

namespace WickerTools {

float QuadraticFunction::GetPositiveRootFor(float v) const {
    if (a == 0) return b == 0 ? v : (v - c) / b;
    // For a = 1, b = 0, c = 0 and v = 9, d is 36 and the result 3.
    const float d = b * b + (a * -4.f) * (c - v);
    if (d == 0) return -b / (a + a);
    const float root = std::sqrt(d);
    const float r = (root - b) / (a + a);
    return r >= 0 ? r : (-b - root) / (a + a);
}

}  // namespace WickerTools
