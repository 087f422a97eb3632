/*
 * Turns a surface into tightly packed ARGB pixels plus a list, row by row, of the runs that have
 * some alpha, and draws by walking those runs. The constructor scans the pixels once; Draw then
 * clips each run and picks copying, blending or tinting with blending for the whole of it. A
 * failed conversion leaves the size at zero, which Draw treats as nothing to draw.
 */
#include "platform/render/SpanImage.h"

#include "platform/render/PixelBlend.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace Engine {
SpanImage::SpanImage(SDL_Surface* source) {
    if (!source) return;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
    w_ = argb->w;
    h_ = argb->h;
    pixels_.resize(static_cast<size_t>(w_) * static_cast<size_t>(h_));
    SDL_LockSurface(argb);
    // Copied row by row because the surface's pitch may be larger than w_ * 4 bytes, while pixels_
    // has no padding.
    for (int y = 0; y < h_; ++y)
        std::memcpy(
            &pixels_[static_cast<size_t>(y) * static_cast<size_t>(w_)],
            static_cast<const std::uint8_t*>(argb->pixels) + static_cast<size_t>(y) * static_cast<size_t>(argb->pitch),
            static_cast<size_t>(w_) * 4);
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);

    rowStart_.reserve(static_cast<size_t>(h_) + 1);
    for (int y = 0; y < h_; ++y) {
        rowStart_.push_back(static_cast<int>(spans_.size()));
        const std::uint32_t* row = &pixels_[static_cast<size_t>(y) * static_cast<size_t>(w_)];
        int x = 0;
        while (x < w_) {
            const std::uint32_t a = row[x] >> 24;
            if (a == 0) {
                ++x;
                continue;
            }
            // A run ends at a transparent pixel or where opacity changes: alphas 0, 255, 255, 128,
            // 0 give [1, 3) opaque and [3, 4) blended.
            const bool opaque = a == 255;
            int end = x + 1;
            while (end < w_ && (row[end] >> 24) != 0 && ((row[end] >> 24) == 255) == opaque) ++end;
            spans_.push_back({x, end, opaque});
            x = end;
        }
    }
    rowStart_.push_back(static_cast<int>(spans_.size()));
}

void SpanImage::Draw(SDL_Surface* target, int x, int y, int clipX0, int clipY0, int clipX1, int clipY1,
                     Color tint) const {
    if (Empty() || !target || target->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    clipX0 = std::max(clipX0, 0);
    clipY0 = std::max(clipY0, 0);
    clipX1 = std::min(clipX1, target->w);
    clipY1 = std::min(clipY1, target->h);
    const int y0 = std::max(y, clipY0), y1 = std::min(y + h_, clipY1);
    if (y0 >= y1 || x >= clipX1 || x + w_ <= clipX0) return;
    const Rgba8 t = tint.ToRgba8();
    // Only an opaque white tint leaves pixels unchanged; any other, even an opaque one, sends
    // opaque runs through Tint and Blend too.
    const bool plain = t.r == 255 && t.g == 255 && t.b == 255 && t.a == 255;
    // Leaves before the lock, so the lock and unlock below stay paired.
    if (t.a == 0) return;
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    for (int ty = y0; ty < y1; ++ty) {
        const int sy = ty - y;
        const std::uint32_t* src = &pixels_[static_cast<size_t>(sy) * static_cast<size_t>(w_)];
        auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                                     static_cast<size_t>(ty) * static_cast<size_t>(target->pitch));
        for (int i = rowStart_[static_cast<size_t>(sy)]; i < rowStart_[static_cast<size_t>(sy) + 1]; ++i) {
            const Span& s = spans_[static_cast<size_t>(i)];
            // Run bounds are picture columns; adding x gives target columns. With x = 5 and clipX0
            // = 8, run [1, 6) shrinks from [6, 11) to [8, 11) and reads from picture column 3.
            const int a = std::max(s.x0 + x, clipX0), b = std::min(s.x1 + x, clipX1);
            if (a >= b) continue;
            const std::uint32_t* from = src + (a - x);
            std::uint32_t* to = dst + a;
            const int n = b - a;
            if (plain && s.opaque) {
                std::memcpy(to, from, static_cast<size_t>(n) * 4);
            } else if (plain) {
                for (int k = 0; k < n; ++k) to[k] = PixelBlend::Blend(from[k], to[k]);
            } else {
                for (int k = 0; k < n; ++k)
                    to[k] = PixelBlend::Blend(PixelBlend::Tint(from[k], t.r, t.g, t.b, t.a), to[k]);
            }
        }
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

}  // namespace Engine
