#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace WickerTools {

// Standard Base64 (A-Z a-z 0-9 + /, "=" padding, no line breaks), read as
// strictly as the platform's converter: white space is skipped, anything else
// outside the alphabet, a length that is not a multiple of four or padding in
// the wrong place is an error.
class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    // Nothing for invalid input; `error` (optional) receives the reason.
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text, std::string* error = nullptr);
};

}  // namespace WickerTools
