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
    // The text without the white space at its ends: every code point the
    // platform counts as white space (the Zs, Zl and Zp categories, U+0009 to
    // U+000D and U+0085), so U+00A0 and U+3000 go as well as ASCII blanks.
    static std::string_view TrimWhiteSpace(std::string_view text);
};

}  // namespace Engine
