#pragma once

#include "platform/render/Color.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace Engine {

// A cached picture kept for drawing straight into a 32-bit ARGB surface:
// its pixels with each row cut into spans that are fully opaque (copied) or
// partly transparent (blended); fully transparent pixels are skipped. Most
// pixels of the flat sprite shapes and of text are one or the other, so a
// draw is mostly memory copies. Blending matches SDL's blend mode.
class SpanImage {
public:
    // From any SDL surface (converted); empty when it cannot be read.
    explicit SpanImage(SDL_Surface* source);

    int width() const { return w_; }
    int height() const { return h_; }
    bool Empty() const { return w_ <= 0 || h_ <= 0; }
    // Memory held, for the caches' byte budgets.
    std::size_t Bytes() const {
        return pixels_.capacity() * sizeof(std::uint32_t) + spans_.capacity() * sizeof(Span) +
               rowStart_.capacity() * sizeof(int);
    }

    // Draws with its top-left at (x, y), inside clip (target pixels), tinted.
    // The target must be SDL_PIXELFORMAT_ARGB8888.
    void Draw(SDL_Surface* target, int x, int y, int clipX0, int clipY0, int clipX1, int clipY1, Color tint) const;

private:
    struct Span {
        int x0, x1;
        bool opaque;
    };

    int w_ = 0;
    int h_ = 0;
    std::vector<std::uint32_t> pixels_;  // ARGB, rows of w_
    std::vector<Span> spans_;
    std::vector<int> rowStart_;  // spans of row r: [rowStart_[r], rowStart_[r + 1])
};

}  // namespace Engine
