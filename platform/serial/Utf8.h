#pragma once

#include <string>
#include <string_view>

namespace Engine {

// UTF-8 repair shared by the text readers and writers: every maximal ill-formed
// subsequence (stray continuation byte, overlong form, surrogate, cut-off
// sequence, value above U+10FFFF) becomes one U+FFFD, so the output is always
// well-formed and valid text passes through byte for byte.
class Utf8 {
public:
    // Returns the repaired text; `replaced` (optional) receives the number of
    // replacement characters inserted.
    static std::string Repair(std::string_view text, int* replaced = nullptr);
    static bool IsValid(std::string_view text);
};

}  // namespace Engine
