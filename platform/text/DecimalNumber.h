#pragma once

#include <cstdint>
#include <string>

namespace Engine {

// A finite number as decimal digits: |value| = 0.d1d2d3... x 10^scale, the sign
// kept apart. Digits carry no leading or trailing zeros; zero has none and
// scale 0. The number formats round and lay out this form. A `floating` number
// keeps the sign of a negative value that rounds to zero ("-0.00"); an integer
// does not.
struct DecimalNumber {
    std::string digits;
    int scale = 0;
    bool negative = false;
    bool floating = false;

    bool IsZero() const { return digits.empty(); }
    // Digit i (0-based), or '0' past the end.
    char DigitAt(int i) const { return i >= 0 && i < static_cast<int>(digits.size()) ? digits[i] : '0'; }

    static DecimalNumber FromInteger(std::uint64_t magnitude, bool negative);
    // The shortest digits that read back to the same value. Finite values only,
    // as for the others.
    static DecimalNumber Shortest(double value);
    static DecimalNumber Shortest(float value);
    // `count` (>= 1) significant digits of the exact binary value, ties to even.
    static DecimalNumber Significant(double value, int count);
    static DecimalNumber Significant(float value, int count);
    // `decimals` (>= 0) digits after the point of the exact binary value, ties to even.
    static DecimalNumber Fixed(double value, int decimals);
    static DecimalNumber Fixed(float value, int decimals);

    // Keeps the first `count` digits, rounding half away from zero on the
    // digits: a first dropped digit of 5 or more rounds up. count < 0 gives zero.
    void RoundAt(int count);
};

}  // namespace Engine
