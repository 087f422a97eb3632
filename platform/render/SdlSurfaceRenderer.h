#pragma once

#include "platform/render/SdlRenderer.h"

#include <memory>

struct SDL_Surface;

namespace Engine {

// Off-screen drawing into an RGBA surface with SDL's software renderer: no
// display or video subsystem needed. The frame stays in the surface after
// EndFrame, for ReadPixels and SavePNG (headless runs, screenshots).
class SdlSurfaceRenderer final : public SdlRenderer {
public:
    // nullptr (logged) when the surface or renderer cannot be made.
    static std::unique_ptr<SdlSurfaceRenderer> Create(const RenderConfig& config);
    ~SdlSurfaceRenderer() override;

private:
    explicit SdlSurfaceRenderer(const RenderConfig& config);

    SDL_Surface* surface_ = nullptr;
};

}  // namespace Engine
