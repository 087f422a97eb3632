#pragma once

#include <string>
#include <string_view>

namespace WickerTools {

// Random (version 4) identifiers in the 36-character text form: 32 lower-case
// hexadecimal digits in groups of 8-4-4-4-12 joined by hyphens.
class Guid {
public:
    static std::string NewGuid();
    static bool IsGuidText(std::string_view text);
};

}  // namespace WickerTools
