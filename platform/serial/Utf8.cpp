#include "platform/serial/Utf8.h"

#include <cstddef>
#include <cstdint>

namespace Engine {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed sequence at text[i], or the number of bytes that form
// the maximal ill-formed subpart (at least 1) negated.
int SequenceAt(std::string_view text, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = at(i);
    if (lead < 0x80) return 1;
    int length = 0;
    std::uint8_t lo = 0x80, hi = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
    } else {
        return -1;
    }
    for (int k = 1; k < length; ++k) {
        if (i + k >= text.size()) return -k;
        const std::uint8_t b = at(i + k);
        const std::uint8_t min = k == 1 ? lo : 0x80;
        const std::uint8_t max = k == 1 ? hi : 0xBF;
        if (b < min || b > max) return -k;
    }
    return length;
}

}  // namespace

std::string Utf8::Repair(std::string_view text, int* replaced) {
    std::string out;
    out.reserve(text.size());
    int count = 0;
    for (std::size_t i = 0; i < text.size();) {
        // Well-formed text up to the next fault is copied in one piece.
        const std::size_t start = i;
        int n = 0;
        while (i < text.size() && (n = SequenceAt(text, i)) > 0) i += static_cast<std::size_t>(n);
        out.append(text.substr(start, i - start));
        if (i < text.size()) {
            out.append(kReplacement);
            ++count;
            i += static_cast<std::size_t>(-n);
        }
    }
    if (replaced) *replaced = count;
    return out;
}

bool Utf8::IsValid(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const int n = SequenceAt(text, i);
        if (n < 0) return false;
        i += static_cast<std::size_t>(n);
    }
    return true;
}

namespace {

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Bytes of the white-space code point that starts the text; 0 when it starts
// with anything else. White space is all below U+10000: at most three bytes.
std::size_t WhiteSpaceAtFront(std::string_view s) {
    if (s.empty()) return 0;
    const auto b = static_cast<unsigned char>(s[0]);
    if (b < 0x80) return IsWhiteSpace(b) ? 1 : 0;
    if ((b & 0xE0) == 0xC0 && s.size() >= 2 && Continuation(s[1])) {
        const char32_t c = (char32_t{b} & 0x1F) << 6 | (static_cast<unsigned char>(s[1]) & 0x3F);
        return IsWhiteSpace(c) ? 2 : 0;
    }
    if ((b & 0xF0) == 0xE0 && s.size() >= 3 && Continuation(s[1]) && Continuation(s[2])) {
        const char32_t c = (char32_t{b} & 0x0F) << 12 |
                           (static_cast<char32_t>(static_cast<unsigned char>(s[1]) & 0x3F) << 6) |
                           (static_cast<unsigned char>(s[2]) & 0x3F);
        return IsWhiteSpace(c) ? 3 : 0;
    }
    return 0;
}

// The same for the code point that ends the text.
std::size_t WhiteSpaceAtBack(std::string_view s) {
    if (s.empty()) return 0;
    std::size_t start = s.size() - 1;
    while (start > 0 && s.size() - start < 3 && Continuation(s[start])) --start;
    const std::string_view last = s.substr(start);
    return WhiteSpaceAtFront(last) == last.size() ? last.size() : 0;
}

}  // namespace

std::string_view Utf8::TrimWhiteSpace(std::string_view text) {
    while (const std::size_t n = WhiteSpaceAtFront(text)) text.remove_prefix(n);
    while (const std::size_t n = WhiteSpaceAtBack(text)) text.remove_suffix(n);
    return text;
}

}  // namespace Engine
