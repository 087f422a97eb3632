/*
 * Scales amounts in whole percents: a coefficient of 1.5 becomes 150, so an amount of 7 becomes 7
 * x 150 / 100 = 10.
 */
#include "kit_extras/BigNum.h"

#include "platform/text/Rounding.h"

namespace WickerTools {

void BigNum::ApplyCoef(float coef) {
    if (coef == 1.f) return;
    const float percent = coef * 100.f;
    amount.MulDivTruncate(static_cast<long>(Engine::RoundHalfToEven(static_cast<double>(percent))), 100);
}

std::string BigNum::ToString() const { return "BigNum [ " + id + " , " + amount.ToString() + " ]"; }

}  // namespace WickerTools
