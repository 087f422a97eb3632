#pragma once

#include "platform/text/DecimalNumber.h"
#include "platform/text/NumberCulture.h"

#include <string>
#include <string_view>

namespace Engine {

// Lays out a number in a .NET custom numeric format: "0" and "#" digit
// placeholders, "." decimal point, "," grouping (between placeholders) or
// scaling by 1000 (right before the point or the end), "%" and "‰" scaling,
// "E0"/"E+0"/"E-0" exponents, quoted literals, "\" escapes and up to three
// ";" sections (positive; negative; zero). Every format is valid; other
// characters are copied. NumberFormat picks the digits it starts from.
class CustomNumberFormat {
public:
    static std::string Format(DecimalNumber number, std::string_view format, const NumberCulture& culture);
};

// "E+05" style exponent text: letter, sign (minus always, plus when asked), at
// least minDigits digits.
std::string ExponentText(int exponent, char letter, int minDigits, bool plusSign, const NumberCulture& culture);

}  // namespace Engine
