#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Camera;
class IRenderer;
class WorldDrawable;

// The world half of a frame, drawn before the UI: the visible drawables of
// the loaded scenes, culled to the camera's view and drawn back to front by
// sorting layer, order in layer and creation (see WorldDrawable). The camera
// takes the renderer's pixel size for the pass.
class WorldPass {
public:
    // Through the main camera; nothing without one. Returns the number drawn.
    static int Draw(IRenderer& renderer);
    static int Draw(IRenderer& renderer, const Camera& camera);

    // The top-most drawable (the last the pass would draw) whose screen rect
    // holds the window point, through the main camera; nullptr when none.
    static WorldDrawable* TopAt(PointF window);

    // Instance ids of the drawables the last Draw drew, in drawing order.
    static const std::vector<int64_t>& LastDrawOrder();

    // Every live drawable (internal: WorldDrawable keeps the list).
    static std::vector<WorldDrawable*>& Registry();
};

}  // namespace Engine
