#pragma once

#include "platform/render/IRenderer.h"
#include "platform/render/RenderConfig.h"

#include <memory>
#include <string>

namespace Engine {

enum class RendererKind { Window, Offscreen, Null };

// Makes the backend of the given kind; nullptr (logged) when it cannot be
// made, e.g. a window without a display. The caller decides on a fallback.
std::unique_ptr<IRenderer> CreateRenderer(RendererKind kind, const RenderConfig& config);
std::unique_ptr<IRenderer> CreateRenderer(RendererKind kind, int width, int height,
                                          const std::string& title = "Wicker");

}  // namespace Engine
