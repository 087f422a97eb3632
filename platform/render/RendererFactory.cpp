/*
 * Maps a renderer kind to its backend; the overload with loose arguments fills a RenderConfig and
 * forwards to the other one.
 */
#include "platform/render/RendererFactory.h"

#include "platform/render/NullRenderer.h"
#include "platform/render/SdlSurfaceRenderer.h"
#include "platform/render/SdlWindowRenderer.h"

namespace Engine {

std::unique_ptr<IRenderer> CreateRenderer(RendererKind kind, const RenderConfig& config) {
    switch (kind) {
        case RendererKind::Window:
            return SdlWindowRenderer::Create(config);
        case RendererKind::Offscreen:
            return SdlSurfaceRenderer::Create(config);
        case RendererKind::Null:
            return std::make_unique<NullRenderer>(config);
    }
    // Reached only with a value outside the enumerators, since each case above returns.
    return nullptr;
}

std::unique_ptr<IRenderer> CreateRenderer(RendererKind kind, int width, int height, const std::string& title) {
    // Fields not set here, such as the data and font folders, keep the RenderConfig defaults.
    RenderConfig config;
    config.width = width;
    config.height = height;
    config.title = title;
    return CreateRenderer(kind, config);
}

}  // namespace Engine
