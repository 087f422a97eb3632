#pragma once

#include <string>

namespace Engine {

// The culture data that number text depends on (the part of .NET's
// NumberFormatInfo the game uses). Invariant() and German() (de-DE) are the
// built-in cultures; a copy with changed fields makes a custom one, as the
// game's own number formats do. Percent text is "n %" / "-n %" in both.
struct NumberCulture {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    int groupSize = 3;             // digits per group; 0 = no grouping
    int numberDecimalDigits = 2;   // "N" and "F" without a precision
    int percentDecimalDigits = 2;  // "P" without a precision
    std::string negativeSign = "-";
    std::string positiveSign = "+";
    std::string percentSymbol = "%";
    std::string perMilleSymbol = "\u2030";
    std::string nanSymbol = "NaN";
    std::string positiveInfinitySymbol = "Infinity";
    std::string negativeInfinitySymbol = "-Infinity";

    static const NumberCulture& Invariant();
    // de-DE: decimal ",", group ".", infinity "∞" / "-∞".
    static const NumberCulture& German();
};

}  // namespace Engine
