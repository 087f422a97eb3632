#pragma once

#include "platform/render/RectF.h"

namespace Engine {

// Orthographic 2D camera maths, no drawing. `size` is half the visible height
// in world units, `aspect` the visible width over height, `position` the world
// point at the centre of the view. Screen points are the game's pointer
// convention (pixels, origin bottom-left, y up); window points are the
// renderer's (pixels, origin top-left, y down); viewport points are 0..1, y up.
class Camera2D {
public:
    Camera2D() = default;
    Camera2D(float size, int pixelWidth, int pixelHeight, PointF position = {});

    float size = 5.f;
    float aspect = 1.f;
    PointF position;

    // Sets the target's pixel size and the aspect that follows from it.
    void SetPixelSize(int width, int height);
    int PixelWidth() const { return pixelWidth_; }
    int PixelHeight() const { return pixelHeight_; }
    // Pixels per world unit along y (and along x when aspect matches the pixels).
    float PixelsPerUnit() const;

    PointF WorldToViewport(PointF world) const;
    PointF ViewportToWorld(PointF viewport) const;
    PointF WorldToScreen(PointF world) const;
    PointF ScreenToWorld(PointF screen) const;
    PointF WorldToWindow(PointF world) const;
    PointF WindowToWorld(PointF window) const;
    // Screen and window points differ only in the direction of y.
    PointF ScreenToWindow(PointF screen) const { return {screen.x, static_cast<float>(pixelHeight_) - screen.y}; }
    PointF WindowToScreen(PointF window) const { return {window.x, static_cast<float>(pixelHeight_) - window.y}; }

    // A world rectangle (x, y its minimum corner) as a window rectangle (x, y
    // its top-left corner).
    RectF WorldToWindowRect(const RectF& world) const;

    // The visible world area: x, y are its minimum corner, w, h its extent.
    RectF WorldBounds() const;

private:
    int pixelWidth_ = 1;
    int pixelHeight_ = 1;
};

}  // namespace Engine
