/*
 * Wraps GMP integers behind a pointer, so that GMP types stay inside this file. A null pointer
 * stands for 0: moving can leave one behind, the arithmetic methods allocate before they write,
 * and comparison and printing read it as 0.
 */
#include "kit_extras/BigInt.h"

#include <gmpxx.h>

#include <ostream>

namespace WickerTools {

struct BigInt::Digits {
    mpz_class value;
};

BigInt::BigInt() : digits_(std::make_unique<Digits>()) {}
BigInt::BigInt(long value) : digits_(std::make_unique<Digits>(Digits{mpz_class(value)})) {}
BigInt::BigInt(const BigInt& other)
    : digits_(other.digits_ ? std::make_unique<Digits>(*other.digits_) : std::make_unique<Digits>()) {}
// A moved-from value reads as 0 and can be assigned or added to again.
BigInt::BigInt(BigInt&& other) noexcept : digits_(std::move(other.digits_)) {}
BigInt& BigInt::operator=(const BigInt& other) {
    // A null source is copied as null, which keeps its value of 0.
    if (this != &other) digits_ = other.digits_ ? std::make_unique<Digits>(*other.digits_) : nullptr;
    return *this;
}
BigInt& BigInt::operator=(BigInt&& other) noexcept {
    // Swapping hands this object's former digits to the source, which frees or reuses them later.
    std::swap(digits_, other.digits_);
    return *this;
}
// Defaulted here because unique_ptr needs the complete Digits type to delete it.
BigInt::~BigInt() = default;

BigInt BigInt::Parse(std::string_view decimal) {
    BigInt out;
    // Text that GMP cannot read in base 10, such as "12x", gives 0 instead of an error.
    if (out.digits_->value.set_str(std::string(decimal), 10) != 0) out.digits_->value = 0;
    return out;
}

BigInt& BigInt::operator+=(const BigInt& other) {
    if (!digits_) digits_ = std::make_unique<Digits>();
    if (other.digits_) digits_->value += other.digits_->value;
    return *this;
}

BigInt& BigInt::operator-=(const BigInt& other) {
    if (!digits_) digits_ = std::make_unique<Digits>();
    if (other.digits_) digits_->value -= other.digits_->value;
    return *this;
}

void BigInt::MulDivTruncate(long factor, unsigned long divisor) {
    if (!digits_) digits_ = std::make_unique<Digits>();
    // Multiplying first keeps the fraction: 7 * 3 / 2 gives 21 / 2 = 10, while dividing first
    // would give 9. The quotient is cut toward zero, so -21 / 2 gives -10. The divisor must not be
    // 0.
    mpz_class product = digits_->value * factor;
    mpz_tdiv_q_ui(digits_->value.get_mpz_t(), product.get_mpz_t(), divisor);
}

std::string BigInt::ToString() const { return digits_ ? digits_->value.get_str() : "0"; }

bool operator==(const BigInt& a, const BigInt& b) { return (a <=> b) == 0; }

std::strong_ordering operator<=>(const BigInt& a, const BigInt& b) {
    static const mpz_class zero = 0;
    const int c = cmp(a.digits_ ? a.digits_->value : zero, b.digits_ ? b.digits_->value : zero);
    // GMP promises only the sign of c, not the values -1 and 1.
    return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
}

std::ostream& operator<<(std::ostream& out, const BigInt& value) { return out << value.ToString(); }

}  // namespace WickerTools
