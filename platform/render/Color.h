#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

// Linear RGBA colour, each channel 0..1 (values outside are clamped when drawn).
// Hex texts are the rich-text and table forms: "#RGB", "#RGBA", "#RRGGBB",
// "#RRGGBBAA", the '#' optional.
struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;

    static constexpr Color White() { return {1.f, 1.f, 1.f, 1.f}; }
    static constexpr Color Black() { return {0.f, 0.f, 0.f, 1.f}; }
    static constexpr Color Clear() { return {0.f, 0.f, 0.f, 0.f}; }
    static constexpr Color FromRgba8(int r, int g, int b, int a = 255) {
        return {static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f, static_cast<float>(b) / 255.f,
                static_cast<float>(a) / 255.f};
    }

    // False (and `out` untouched) when the text is not one of the hex forms.
    static bool TryParseHex(std::string_view text, Color& out);
    // The parsed colour, or `fallback` when the text is not a hex colour.
    static Color FromHex(std::string_view text, Color fallback = White());

    // "RRGGBBAA", upper case.
    std::string ToHex() const;
    Rgba8 ToRgba8() const;
    // Perceived brightness 0..1 (the weights grayscale images use).
    float Luminance() const;
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Channel-wise product (tinting).
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color&) const = default;

    // Component-wise mix: t = 0 gives a, t = 1 gives b.
    static Color Lerp(const Color& a, const Color& b, float t);
};

}  // namespace Engine
