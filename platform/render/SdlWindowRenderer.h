#pragma once

#include "platform/render/SdlRenderer.h"

#include <memory>

struct SDL_Window;

namespace Engine {

// A resizable SDL window drawn at the configured logical size (SDL scales and
// letterboxes it to the window, and reports pointer events in logical
// pixels). Owns one initialisation of SDL's video subsystem. Event pumping is
// the runner's job.
class SdlWindowRenderer final : public SdlRenderer {
public:
    // nullptr (logged) when there is no display or the window cannot be made.
    static std::unique_ptr<SdlWindowRenderer> Create(const RenderConfig& config);
    ~SdlWindowRenderer() override;

    SDL_Window* Window() const { return window_; }

private:
    explicit SdlWindowRenderer(const RenderConfig& config);

    SDL_Window* window_ = nullptr;
    bool videoInit_ = false;
};

}  // namespace Engine
