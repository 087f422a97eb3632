#pragma once

#include "kit_extras/BigInt.h"

#include <string>

namespace WickerTools {

// An unbounded integer amount with an id.
struct BigNum {
    std::string id = "None";
    BigInt amount = 0;

    BigNum() = default;
    BigNum(std::string a_id, BigInt a_amount) : id(std::move(a_id)), amount(std::move(a_amount)) {}
    static BigNum CopyOf(const BigNum* other) { return other ? *other : BigNum{}; }

    // amount x round(coef x 100) / 100, the product rounded half to even in
    // single precision and the division truncating towards zero; nothing at exactly 1.
    void ApplyCoef(float coef);
    std::string ToString() const;
};

}  // namespace WickerTools
