#pragma once

#include "platform/render/Camera2D.h"
#include "platform/render/IRenderer.h"

namespace Engine {

// What a world drawable draws with: the renderer's primitives (window pixels,
// y down), the camera that maps world units to them, and the drawable's
// WorldBounds as the pass computed them this frame.
struct WorldDrawContext {
    IRenderer& renderer;
    const Camera2D& camera;
    Rect bounds{};

    PointF ToWindow(PointF world) const { return camera.WorldToWindow(world); }
    RectF ToWindow(const Rect& world) const { return camera.WorldToWindowRect(world); }
    float PixelsPerUnit() const { return camera.PixelsPerUnit(); }
};

}  // namespace Engine
