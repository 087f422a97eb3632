/*
 * Acquires the SDL video subsystem, a resizable window and a renderer for it, in that order, then
 * hands the renderer to the base class. Create records the subsystem and the window on the
 * half-built object as it gets them, so an early return lets the destructor release just what was
 * obtained.
 */
#include "platform/render/SdlWindowRenderer.h"

#include "platform/core/Log.h"

#include <SDL.h>

namespace Engine {

SdlWindowRenderer::SdlWindowRenderer(const RenderConfig& config) : SdlRenderer(config) {}

std::unique_ptr<SdlWindowRenderer> SdlWindowRenderer::Create(const RenderConfig& config) {
    std::unique_ptr<SdlWindowRenderer> r(new SdlWindowRenderer(config));
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    r->videoInit_ = true;
    r->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, r->Width(),
                                  r->Height(), SDL_WINDOW_RESIZABLE);
    if (!r->window_) {
        Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Software drawing is the fallback when no accelerated renderer with vsync can be made.
    if (!renderer) renderer = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Log::Error(std::string("Cannot create a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RenderSetLogicalSize(renderer, r->Width(), r->Height());
    r->Attach(renderer);
    return r;
}

SdlWindowRenderer::~SdlWindowRenderer() {
    // The base's Shutdown comes first, while the window still exists; the video subsystem goes
    // last because the window depends on it.
    Shutdown();
    if (window_) SDL_DestroyWindow(window_);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace Engine
