/*
 * Renders the current UI to a PNG when an environment variable names a folder for it.
 */
#include "tests/support/UiScreenshot.h"

#include "platform/render/SdlSurfaceRenderer.h"
#include "platform/ui/UISystem.h"

#include <cstdlib>

namespace Engine {

bool SaveUiScreenshot(const char* folderVariable, const std::string& file, Color background) {
    const char* dir = std::getenv(folderVariable);
    // An unset variable counts as success, so callers can expect true in runs that save no
    // pictures.
    if (!dir) return true;
    RenderConfig cfg;
    cfg.width = 540;
    cfg.height = 960;
    auto surface = SdlSurfaceRenderer::Create(cfg);
    if (!surface) return false;
    UISystem::LayoutAll();
    surface->BeginFrame(background);
    UISystem::DrawAll(*surface);
    surface->EndFrame();
    return surface->SavePNG(std::string(dir) + "/" + file);
}

}  // namespace Engine
