#pragma once

#include "platform/core/Component.h"
#include "platform/render/Camera2D.h"

namespace Engine {

// Orthographic camera on a scene object. It looks at its transform's world
// x, y; `orthographicSize` is half the visible height in world units and the
// aspect follows the screen (or the target the world pass draws into). The
// main camera is the first enabled camera tagged "MainCamera", else the first
// enabled camera; the world pass draws through it.
class Camera : public Component {
public:
    float orthographicSize = 5.f;

    ~Camera() override;

    static Camera* main();

    // The camera's maths now: position from the transform, pixel size from
    // the screen.
    Camera2D View() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    float PixelsPerUnit() const { return View().PixelsPerUnit(); }

    // Point conventions as Camera2D: screen y up, window y down, viewport 0..1.
    PointF WorldToViewport(PointF world) const { return View().WorldToViewport(world); }
    PointF ViewportToWorld(PointF viewport) const { return View().ViewportToWorld(viewport); }
    PointF WorldToScreen(PointF world) const { return View().WorldToScreen(world); }
    PointF ScreenToWorld(PointF screen) const { return View().ScreenToWorld(screen); }
    PointF WorldToWindow(PointF world) const { return View().WorldToWindow(world); }
    PointF WindowToWorld(PointF window) const { return View().WindowToWorld(window); }
    // The visible world area (x, y its minimum corner).
    RectF WorldBounds() const { return View().WorldBounds(); }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
