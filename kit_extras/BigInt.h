#pragma once

#include <compare>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace WickerTools {

// An unbounded integer. Its digits live behind this header (GMP's integers in
// BigInt.cpp), so the headers that use it see no library type.
class BigInt {
public:
    BigInt();
    BigInt(long value);  // NOLINT: amounts are written as plain integers
    // A decimal text with an optional sign; 0 for a text that is not one.
    static BigInt Parse(std::string_view decimal);
    BigInt(const BigInt& other);
    BigInt(BigInt&& other) noexcept;
    BigInt& operator=(const BigInt& other);
    BigInt& operator=(BigInt&& other) noexcept;
    ~BigInt();

    BigInt& operator+=(const BigInt& other);
    BigInt& operator-=(const BigInt& other);
    // this x factor / divisor, the division truncating towards zero.
    void MulDivTruncate(long factor, unsigned long divisor);
    std::string ToString() const;

    friend bool operator==(const BigInt& a, const BigInt& b);
    friend std::strong_ordering operator<=>(const BigInt& a, const BigInt& b);
    friend std::ostream& operator<<(std::ostream& out, const BigInt& value);

private:
    struct Digits;
    std::unique_ptr<Digits> digits_;
};

}  // namespace WickerTools
