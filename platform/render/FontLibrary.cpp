/*
 * Opens fonts on demand and keeps each handle until destruction. Get asks the catalogue for a
 * face, tries to open it, and tries the default face if that fails.
 */
#include "platform/render/FontLibrary.h"

#include "platform/core/Log.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace Engine {

FontLibrary::FontLibrary(FontCatalogue catalogue) : catalogue_(std::move(catalogue)) {
    ready_ = TTF_Init() == 0;
    if (!ready_) Log::Error(std::string("Text rendering unavailable: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // Fonts are closed before TTF_Quit, which shuts down the library they belong to.
    for (auto& [key, font] : open_) TTF_CloseFont(font);
    if (ready_) TTF_Quit();
}

int FontLibrary::PixelSize(float size) {
    // Written as a negated comparison so that NaN also gives 1.
    if (!(size >= 1.f)) return 1;
    return std::min(static_cast<int>(std::lround(size)), kMaxSize);
}

TTF_Font* FontLibrary::Get(std::string_view fontName, float pixelSize) {
    if (!ready_) return nullptr;
    int size = PixelSize(pixelSize);
    const FontFace& face = catalogue_.Resolve(fontName);
    if (TTF_Font* font = Open(face, size)) return font;
    const FontFace& fallback = catalogue_.Resolve(FontCatalogue::kDefaultName);
    // Equal addresses mean Resolve already answered with the default, so a second attempt would be
    // pointless.
    return &fallback == &face ? nullptr : Open(fallback, size);
}

TTF_Font* FontLibrary::Open(const FontFace& face, int size) {
    // Failure is remembered by file, so other sizes and the bold variant are not tried either.
    if (face.file.empty() || failed_.contains(face.file)) return nullptr;
    std::string key = face.file + (face.bold ? "|b|" : "|r|") + std::to_string(size);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(face.file.c_str(), size);
    if (!font) {
        Log::Error("Cannot open font " + face.file + ": " + TTF_GetError());
        failed_.insert(face.file);
        return nullptr;
    }
    if (face.bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    open_.emplace(std::move(key), font);
    return font;
}

}  // namespace Engine
