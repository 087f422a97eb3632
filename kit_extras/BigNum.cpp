#include "kit_extras/BigNum.h"

#include "platform/text/Rounding.h"

namespace WickerTools {

void BigNum::ApplyCoef(float coef) {
    if (coef == 1.f) return;
    const float percent = coef * 100.f;
    const mpz_class r(static_cast<long>(Engine::RoundHalfToEven(static_cast<double>(percent))));
    mpz_class product = amount * r;
    mpz_tdiv_q_ui(amount.get_mpz_t(), product.get_mpz_t(), 100);
}

std::string BigNum::ToString() const { return "BigNum [ " + id + " , " + amount.get_str() + " ]"; }

}  // namespace WickerTools
