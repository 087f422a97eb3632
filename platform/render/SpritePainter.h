#pragma once

#include "platform/render/SpriteCatalogue.h"

struct SDL_Surface;

namespace Engine {

class FontLibrary;

// Paints a sprite's picture into a new RGBA surface of the given pixel size:
// the shape with a one-pixel soft edge, its border, and the glyph centred in
// the "glyph" font (no glyph when no font opens). The caller owns the surface
// (SDL_FreeSurface); nullptr when SDL cannot allocate it.
class SpritePainter {
public:
    static constexpr const char* kGlyphFont = "glyph";

    static SDL_Surface* Paint(const SpriteDef& def, int width, int height, FontLibrary& fonts);
    // Replaces each pixel's colour by its luminance, keeping alpha.
    static void MakeGray(SDL_Surface* surface);
    // Flips the picture left to right.
    static void MirrorX(SDL_Surface* surface);
};

}  // namespace Engine
