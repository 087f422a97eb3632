/*
 * Backs the shared SDL drawing with a plain block of memory: Create allocates a 32-bit surface,
 * puts SDL's software renderer on it and hands both to the base class, which does the rest.
 */
#include "platform/render/SdlSurfaceRenderer.h"

#include "platform/core/Log.h"

#include <SDL.h>

namespace Engine {

SdlSurfaceRenderer::SdlSurfaceRenderer(const RenderConfig& config) : SdlRenderer(config) {}

std::unique_ptr<SdlSurfaceRenderer> SdlSurfaceRenderer::Create(const RenderConfig& config) {
    std::unique_ptr<SdlSurfaceRenderer> r(new SdlSurfaceRenderer(config));
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, r->Width(), r->Height(), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!r->surface_) {
        Log::Error(std::string("Cannot create the off-screen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(r->surface_);
    if (!renderer) {
        Log::Error(std::string("Cannot create the software renderer: ") + SDL_GetError());
        // Returning here destroys r, and its destructor frees the surface made above.
        return nullptr;
    }
    r->Attach(renderer);
    r->SetDirectTarget(r->surface_);
    return r;
}

SdlSurfaceRenderer::~SdlSurfaceRenderer() {
    Shutdown();
    if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace Engine
