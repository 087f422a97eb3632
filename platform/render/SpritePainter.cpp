/*
 * Turns a sprite definition into pixels on the CPU. Paint asks SpriteGeometry for the distance at
 * each pixel centre, derives edge softness and border from it, then blends the glyph on top.
 * MirrorX and MakeGray change a finished surface in place, so they affect the glyph along with the
 * shape. Nothing is cached here; each Paint call creates a new surface.
 */
#include "platform/render/SpritePainter.h"

#include "platform/render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace Engine {
namespace {

// Coverage scales the alpha, so a half-covered edge pixel is half as opaque.
std::uint32_t Pack(const SDL_PixelFormat* fmt, const Color& c, float coverage) {
    Rgba8 p = c.WithAlpha(c.a * coverage).ToRgba8();
    return SDL_MapRGBA(fmt, p.r, p.g, p.b, p.a);
}

void PaintGlyph(SDL_Surface* target, const SpriteDef& def, FontLibrary& fonts) {
    if (def.glyph.empty()) return;
    int w = target->w, h = target->h;
    float size = 0.55f * static_cast<float>(h);
    // Text under 4 units is skipped as too small. At 0.55 of the height, that leaves surfaces up
    // to 7 px high without a glyph.
    if (size < 4.f) return;
    TTF_Font* font = fonts.Get(SpritePainter::kGlyphFont, size);
    if (!font) return;
    int tw = 0, th = 0;
    // A width of zero must stop here, as the next line divides by it.
    if (TTF_SizeUTF8(font, def.glyph.c_str(), &tw, &th) != 0 || tw <= 0) return;
    float fit = 0.85f * static_cast<float>(w) / static_cast<float>(tw);
    // Only shrinks, never enlarges. On a 64 px wide surface the limit is 54.4 px, so text
    // measuring 80 px gets a factor of 0.68 and the font is fetched again at the smaller size.
    if (fit < 1.f) {
        size *= fit;
        if (size < 4.f) return;
        font = fonts.Get(SpritePainter::kGlyphFont, size);
        if (!font) return;
    }
    Color ink = def.glyphColor;
    // The choice rests on the shape's colour even when the shape is None and that colour is not
    // drawn.
    if (def.autoGlyphColor) ink = def.color.Luminance() > 0.6f ? Color::FromRgba8(40, 34, 30) : Color::White();
    Rgba8 p = ink.ToRgba8();
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, def.glyph.c_str(), SDL_Color{p.r, p.g, p.b, p.a});
    if (!text) return;
    // The offsets turn negative when the text is larger than the surface; SDL then clips it evenly
    // on both sides.
    SDL_Rect at{(w - text->w) / 2, (h - text->h) / 2, text->w, text->h};
    SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(text, nullptr, target, &at);
    SDL_FreeSurface(text);
}

}  // namespace

SDL_Surface* SpritePainter::Paint(const SpriteDef& def, int width, int height, FontLibrary& fonts) {
    // Sizes of zero or less become one pixel, so the caller still gets a surface.
    width = std::max(width, 1);
    height = std::max(height, 1);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    // Pixels outside the shape are never written below and rely on this transparent fill.
    SDL_FillRect(s, nullptr, 0);
    if (def.shape != SpriteShape::None) {
        SDL_LockSurface(s);
        auto* base = static_cast<std::uint8_t*>(s->pixels);
        for (int y = 0; y < height; ++y) {
            // pitch is in bytes and may be larger than width * 4, so each row is located from it
            // before being read as 32-bit pixels.
            auto* row = reinterpret_cast<std::uint32_t*>(base + static_cast<std::size_t>(y) * s->pitch);
            for (int x = 0; x < width; ++x) {
                float d = SpriteGeometry::ShapeDistance(def.shape,
                                                        {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f},
                                                        static_cast<float>(width), static_cast<float>(height));
                // Spreads the edge over one pixel: full at d = -0.5, half at 0, nothing at 0.5.
                float coverage = std::clamp(0.5f - d, 0.f, 1.f);
                if (coverage <= 0.f) continue;
                Color c = def.color;
                if (def.border > 0.f) {
                    // The border grows inwards from the outline. With a border of 2, d = -3 is
                    // pure fill, -2 an even mix, and -1.5 or nearer the edge pure border colour.
                    float t = std::clamp(d + def.border + 0.5f, 0.f, 1.f);
                    c = Color::Lerp(def.color, def.borderColor, t);
                }
                row[x] = Pack(s->format, c, coverage);
            }
        }
        SDL_UnlockSurface(s);
    }
    // Runs after the unlock because SDL surfaces must not be blitted while locked. If no glyph can
    // be drawn, the shape is still returned.
    PaintGlyph(s, def, fonts);
    return s;
}

void SpritePainter::MirrorX(SDL_Surface* s) {
    // Pixels are swapped as 32-bit values, so surfaces with another pixel size are left unchanged.
    if (!s || s->format->BytesPerPixel != 4) return;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                                     static_cast<std::size_t>(y) * s->pitch);
        std::reverse(row, row + s->w);
    }
    SDL_UnlockSurface(s);
}

void SpritePainter::MakeGray(SDL_Surface* s) {
    if (!s) return;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                                     static_cast<std::size_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            std::uint8_t r, g, b, a;
            SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
            // The weights add up to 1, so white stays 255 and pure green becomes 150. The cap
            // guards against a rounded sum just above 255 wrapping round in eight bits.
            auto l = static_cast<std::uint8_t>(std::lround(std::min(255.f, 0.3f * r + 0.59f * g + 0.11f * b)));
            row[x] = SDL_MapRGBA(s->format, l, l, l, a);
        }
    }
    SDL_UnlockSurface(s);
}

}  // namespace Engine
