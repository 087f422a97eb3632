#pragma once

#include "platform/text/NumberCulture.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

// Number parsing as .NET's Parse with its default styles, answering nothing
// instead of throwing. Floating values (NumberStyles.Float | AllowThousands):
// blanks around, a leading sign, group separators anywhere in the whole part,
// the culture's decimal separator, an exponent; correctly rounded; too large
// gives infinity; the culture's NaN and infinity symbols (any case). So in
// de-DE "1,5" is 1.5 and "1.5" is 15. Integers (NumberStyles.Integer): blanks
// around, a leading sign, digits; out of range gives nothing.
class NumberParse {
public:
    static std::optional<double> ParseDouble(std::string_view text,
                                             const NumberCulture& culture = NumberCulture::Invariant());
    static std::optional<float> ParseFloat(std::string_view text,
                                           const NumberCulture& culture = NumberCulture::Invariant());
    static std::optional<std::int32_t> ParseInt(std::string_view text,
                                                const NumberCulture& culture = NumberCulture::Invariant());
    static std::optional<std::int64_t> ParseInt64(std::string_view text,
                                                  const NumberCulture& culture = NumberCulture::Invariant());
};

}  // namespace Engine
