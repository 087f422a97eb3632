/*
 * Turns the canvas's world rectangle into window pixels and has UISystem lay out and draw the
 * children there, laying out again before each draw so the tree follows the camera.
 */
#include "platform/ui/WorldCanvas.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/UISystem.h"

#include <cmath>

namespace Engine {

Rect WorldCanvas::WorldBounds() const {
    const Vector3 p = transform().position();
    const Vector3 s = transform().lossyScale();
    const float w = size.x * worldScale * std::fabs(s.x), h = size.y * worldScale * std::fabs(s.y);
    return {p.x - w / 2, p.y - h / 2, w, h};
}

void WorldCanvas::LayoutFor(const Camera2D& camera) {
    const Rect b = WorldBounds();
    const RectF window = camera.WorldToWindowRect(b);
    // Checked before the division: size.x is the divisor of the pixels per unit, as in 96 pixels /
    // 100 units = 0.96.
    if (size.x <= 0 || window.w <= 0) return;
    UISystem::LayoutSubtree(gameObject(), {window.x, window.Bottom()}, size, window.w / size.x, &laidOut_);
}

void WorldCanvas::Layout() {
    if (const Camera* camera = Camera::main()) LayoutFor(camera->View());
}

void WorldCanvas::DrawWorld(const WorldDrawContext& context) {
    const RectF window = context.ToWindow(context.bounds);
    if (size.x <= 0 || window.w <= 0) return;
    LayoutFor(context.camera);
    UISystem::DrawSubtree(gameObject(), context.renderer, window.w / size.x);
}

}  // namespace Engine
