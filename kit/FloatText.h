#pragma once

#include <string>

namespace WickerTools {

// The platform's default text of a real number: the shortest digits that read
// back to the same value, in fixed notation unless the decimal point would sit
// more than max(P, digit count) places right of the first digit (P = 7 for
// float, 15 for double) or more than 3 places left of it, where it becomes
// "d.dddE+XX" ("1E+07", "1E-05"). Non-finite values are "NaN", "Infinity" and
// "-Infinity".
struct FloatText {
    static std::string Of(float value);
    static std::string Of(double value);
};

}  // namespace WickerTools
