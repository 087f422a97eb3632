/*
 * Builds the two built-in cultures on first use and returns shared constant references, so callers
 * that need other settings must change a copy.
 */
#include "platform/text/NumberCulture.h"

namespace Engine {

const NumberCulture& NumberCulture::Invariant() {
    static const NumberCulture culture;
    return culture;
}

const NumberCulture& NumberCulture::German() {
    static const NumberCulture culture = [] {
        NumberCulture c;
        c.decimalSeparator = ",";
        c.groupSeparator = ".";
        c.positiveInfinitySymbol = "\u221E";
        c.negativeInfinitySymbol = "-\u221E";
        return c;
    }();
    return culture;
}

}  // namespace Engine
