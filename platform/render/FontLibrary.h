#pragma once

#include "platform/render/FontCatalogue.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace Engine {

// Open SDL_ttf fonts by game font name and pixel size, cached per (file,
// size, bold) for the library's lifetime. Owns one SDL_ttf initialisation.
// Get() returns nullptr when neither the font nor the default can be opened
// (logged once per file); callers then fall back to the text estimate.
class FontLibrary {
public:
    explicit FontLibrary(FontCatalogue catalogue);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    TTF_Font* Get(std::string_view fontName, float pixelSize);
    const FontCatalogue& Catalogue() const { return catalogue_; }
    // Sizes are rounded and kept within 1..kMaxSize.
    static constexpr int kMaxSize = 512;
    static int PixelSize(float size);

private:
    TTF_Font* Open(const FontFace& face, int size);

    FontCatalogue catalogue_;
    bool ready_ = false;
    std::map<std::string, TTF_Font*> open_;
    std::set<std::string> failed_;
};

}  // namespace Engine
