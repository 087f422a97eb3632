#pragma once

#include "platform/render/Color.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/RectF.h"
#include "platform/render/SpriteCatalogue.h"
#include "platform/render/SpriteOptions.h"
#include "platform/render/TextLayout.h"

#include <span>
#include <string>
#include <string_view>

namespace Engine {

// Immediate-mode drawing backend the engine's objects and the UI toolkit draw
// through, in window pixels (origin top-left, y down) of a fixed logical size.
// A frame is BeginFrame, draw calls in back-to-front order, EndFrame (which
// presents). Colours are tints: sprites are multiplied by them. Nothing here
// throws; bad input draws nothing or a placeholder and is logged.
class IRenderer {
public:
    virtual ~IRenderer() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Clears to `clear` and resets the clip stack.
    virtual void BeginFrame(Color clear) = 0;
    virtual void EndFrame() = 0;

    virtual void FillRect(const RectF& rect, Color color) = 0;
    // Border of `thickness` pixels drawn inside the rectangle.
    virtual void DrawRectOutline(const RectF& rect, Color color, float thickness = 1.f) = 0;
    // Ellipse inscribed in `bounds`.
    virtual void FillEllipse(const RectF& bounds, Color color) = 0;
    void FillCircle(PointF centre, float radius, Color color) {
        FillEllipse({centre.x - radius, centre.y - radius, 2.f * radius, 2.f * radius}, color);
    }
    // Triangle fan around points[0]; fewer than 3 points draw nothing.
    virtual void FillPolygon(std::span<const PointF> points, Color color) = 0;

    // The named sprite stretched over `rect`. An empty name draws a plain
    // rectangle of the tint (an image without a sprite); an unknown name draws
    // the catalogue's placeholder.
    virtual void DrawSprite(std::string_view name, const RectF& rect, Color tint,
                            const SpriteOptions& options = {}) = 0;

    // UTF-8 text with its top-left at `topLeft`; "\n" starts a new line. An
    // unknown font name uses the default font. Returns the size the text takes
    // (also when clipped away), as MeasureText would.
    virtual SizeF DrawText(std::string_view text, std::string_view font, float pixelSize, Color color,
                           PointF topLeft) = 0;
    virtual SizeF MeasureText(std::string_view text, std::string_view font, float pixelSize) = 0;
    virtual FontMetrics GetFontMetrics(std::string_view font, float pixelSize) = 0;

    // Clip rectangles nest: each push intersects with the current one.
    virtual void PushClip(const RectF& rect) = 0;
    virtual void PopClip() = 0;

    // The current frame as drawn so far (before EndFrame for a window; the
    // off-screen surface keeps it after EndFrame too).
    virtual PixelBuffer ReadPixels() = 0;
    // Writes the current frame as PNG; false (logged) when it cannot.
    virtual bool SavePNG(const std::string& path) = 0;

    virtual const SpriteCatalogue& Sprites() const = 0;
};

}  // namespace Engine
