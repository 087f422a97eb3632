/*
 * Converts colours between float channels, bytes and hex text. Parsing checks the length and each
 * digit before writing the result, so a failed parse leaves the caller's colour alone.
 */
#include "platform/render/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Clamps before scaling, then rounds to nearest: 0.5 gives 127.5 and so 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

}  // namespace

bool Color::TryParseHex(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    int digits[8];
    if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        digits[i] = HexDigit(text[i]);
        if (digits[i] < 0) return false;
    }
    // Alpha stays 255 when the text has only three channels.
    int channel[4] = {255, 255, 255, 255};
    bool shortForm = text.size() <= 4;
    int count = shortForm ? static_cast<int>(text.size()) : static_cast<int>(text.size()) / 2;
    for (int c = 0; c < count; ++c) {
        // A short digit stands for itself doubled: 8 * 17 = 136, which is 0x88. A long pair such
        // as "81" gives 8 * 16 + 1 = 129.
        channel[c] = shortForm ? digits[c] * 17 : digits[2 * c] * 16 + digits[2 * c + 1];
    }
    out = FromRgba8(channel[0], channel[1], channel[2], channel[3]);
    return true;
}

Color Color::FromHex(std::string_view text, Color fallback) {
    Color c;
    return TryParseHex(text, c) ? c : fallback;
}

std::string Color::ToHex() const {
    Rgba8 p = ToRgba8();
    // Eight digits and the terminating zero.
    char buf[9];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", p.r, p.g, p.b, p.a);
    return buf;
}

Rgba8 Color::ToRgba8() const { return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)}; }

float Color::Luminance() const { return 0.3f * r + 0.59f * g + 0.11f * b; }

Color Color::Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace Engine
