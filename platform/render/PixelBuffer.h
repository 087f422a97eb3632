#pragma once

#include "platform/render/Color.h"

#include <cstdint>
#include <vector>

namespace Engine {

// A frame read back from a renderer: rows top to bottom, 4 bytes per pixel in
// R, G, B, A order.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool Empty() const { return width <= 0 || height <= 0; }
    // Transparent black outside the buffer.
    Rgba8 At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return {};
        std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

}  // namespace Engine
