/*
 * Converts points between world, viewport, screen and window space. Viewport is the hub: screen
 * conversions scale it by the pixel size, and window conversions go through screen and flip y.
 * Size, aspect and position are read at each call, so changes take effect at once.
 */
#include "platform/render/Camera2D.h"

#include <algorithm>

namespace Engine {

Camera2D::Camera2D(float size_, int pixelWidth, int pixelHeight, PointF position_) : size(size_), position(position_) {
    SetPixelSize(pixelWidth, pixelHeight);
}

void Camera2D::SetPixelSize(int width, int height) {
    // At least one pixel, so the aspect and the screen conversions never divide by zero.
    pixelWidth_ = std::max(width, 1);
    pixelHeight_ = std::max(height, 1);
    aspect = static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_);
}

float Camera2D::PixelsPerUnit() const { return size > 0.f ? static_cast<float>(pixelHeight_) / (2.f * size) : 0.f; }

PointF Camera2D::WorldToViewport(PointF world) const {
    float halfW = size * aspect, halfH = size;
    // A view without extent would divide by zero; each point maps to the centre instead.
    if (halfW == 0.f || halfH == 0.f) return {0.5f, 0.5f};
    return {0.5f + (world.x - position.x) / (2.f * halfW), 0.5f + (world.y - position.y) / (2.f * halfH)};
}

PointF Camera2D::ViewportToWorld(PointF viewport) const {
    return {position.x + (viewport.x - 0.5f) * 2.f * size * aspect, position.y + (viewport.y - 0.5f) * 2.f * size};
}

PointF Camera2D::WorldToScreen(PointF world) const {
    PointF v = WorldToViewport(world);
    return {v.x * static_cast<float>(pixelWidth_), v.y * static_cast<float>(pixelHeight_)};
}

PointF Camera2D::ScreenToWorld(PointF screen) const {
    return ViewportToWorld({screen.x / static_cast<float>(pixelWidth_), screen.y / static_cast<float>(pixelHeight_)});
}

PointF Camera2D::WorldToWindow(PointF world) const { return ScreenToWindow(WorldToScreen(world)); }

PointF Camera2D::WindowToWorld(PointF window) const { return ScreenToWorld(WindowToScreen(window)); }

RectF Camera2D::WorldToWindowRect(const RectF& world) const {
    // The y axis flips, so the edge at Bottom() becomes the window's top and world.y its bottom.
    const PointF a = WorldToWindow({world.x, world.Bottom()});
    const PointF b = WorldToWindow({world.Right(), world.y});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

RectF Camera2D::WorldBounds() const {
    float halfW = size * aspect, halfH = size;
    return {position.x - halfW, position.y - halfH, 2.f * halfW, 2.f * halfH};
}

}  // namespace Engine
