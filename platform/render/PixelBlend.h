#pragma once

#include <cstdint>

// Straight-alpha blending of 32-bit ARGB pixels for drawing straight into an
// off-screen surface; matches SDL's blend mode.
namespace Engine::PixelBlend {

// a * b / 255, rounded.
inline std::uint32_t Mul8(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// src over dst, straight alpha, two channels at a time (red and blue share
// one multiply, green and alpha the other); x / 255 is (x + 128 + (x + 128) / 256) / 256.
inline std::uint32_t Blend(std::uint32_t src, std::uint32_t dst) {
    const std::uint32_t a = src >> 24;
    if (a == 0) return dst;
    const std::uint32_t inv = 255 - a;
    std::uint32_t rb = (src & 0xFF00FFu) * a + (dst & 0xFF00FFu) * inv + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    // Green with the source alpha in the alpha lane: dst alpha = a + dstA * inv.
    std::uint32_t ga = ((src >> 8) & 0xFFu) * a + (((dst >> 8) & 0xFF00FFu) * inv) + 0x800080u;
    ga = ((ga + ((ga >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    return ((ga & 0xFF0000u) + (a << 16)) << 8 | (ga & 0xFFu) << 8 | rb;
}

inline std::uint32_t Tint(std::uint32_t p, std::uint32_t tr, std::uint32_t tg, std::uint32_t tb, std::uint32_t ta) {
    return (Mul8(p >> 24, ta) << 24) | (Mul8((p >> 16) & 0xFF, tr) << 16) | (Mul8((p >> 8) & 0xFF, tg) << 8) |
           Mul8(p & 0xFF, tb);
}

}  // namespace Engine::PixelBlend
