#pragma once

#include "platform/render/IRenderer.h"
#include "platform/render/RenderConfig.h"

namespace Engine {

// Draws nothing, for runs without any output. Text is measured with the
// fixed-width estimate so layout still works; sprite names are still
// resolved, so unknown ones are reported as on the other backends.
// ReadPixels gives a transparent frame; SavePNG fails (logged).
class NullRenderer final : public IRenderer {
public:
    explicit NullRenderer(const RenderConfig& config = {});

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void BeginFrame(Color) override {}
    void EndFrame() override {}
    void FillRect(const RectF&, Color) override {}
    void DrawRectOutline(const RectF&, Color, float = 1.f) override {}
    void FillEllipse(const RectF&, Color) override {}
    void FillPolygon(std::span<const PointF>, Color) override {}
    void DrawSprite(std::string_view name, const RectF& rect, Color tint, const SpriteOptions& options = {}) override;
    SizeF DrawText(std::string_view text, std::string_view font, float pixelSize, Color color, PointF topLeft) override;
    SizeF MeasureText(std::string_view text, std::string_view font, float pixelSize) override;
    FontMetrics GetFontMetrics(std::string_view font, float pixelSize) override;
    void PushClip(const RectF&) override {}
    void PopClip() override {}
    PixelBuffer ReadPixels() override;
    bool SavePNG(const std::string& path) override;
    const SpriteCatalogue& Sprites() const override { return sprites_; }

private:
    int width_;
    int height_;
    SpriteCatalogue sprites_;
};

}  // namespace Engine
