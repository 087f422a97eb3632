#pragma once

#include <gmpxx.h>

#include <string>

namespace WickerTools {

// An unbounded integer amount with an id, on GMP's integers.
struct BigNum {
    std::string id = "None";
    mpz_class amount = 0;

    BigNum() = default;
    BigNum(std::string a_id, mpz_class a_amount) : id(std::move(a_id)), amount(std::move(a_amount)) {}
    static BigNum CopyOf(const BigNum* other) { return other ? *other : BigNum{}; }

    // amount x round(coef x 100) / 100, the product rounded half to even in
    // single precision and the division truncating towards zero; nothing at exactly 1.
    void ApplyCoef(float coef);
    std::string ToString() const;
};

}  // namespace WickerTools
