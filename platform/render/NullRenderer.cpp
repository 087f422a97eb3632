/*
 * Answers the renderer interface without producing pixels. Drawing text returns the same estimate
 * as measuring it, whatever the font, so layout code gets consistent sizes.
 */
#include "platform/render/NullRenderer.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace Engine {

NullRenderer::NullRenderer(const RenderConfig& config)
    : width_(std::max(config.width, 1)), height_(std::max(config.height, 1)), sprites_(config.LoadSprites()) {}

void NullRenderer::DrawSprite(std::string_view name, const RectF&, Color, const SpriteOptions&) {
    // Resolve is called for its report on unknown names; the result is dropped. An empty name
    // stands for a plain rectangle and has nothing to look up.
    if (!name.empty()) sprites_.Resolve(name);
}

SizeF NullRenderer::DrawText(std::string_view text, std::string_view font, float pixelSize, Color, PointF) {
    return MeasureText(text, font, pixelSize);
}

SizeF NullRenderer::MeasureText(std::string_view text, std::string_view, float pixelSize) {
    return TextLayout::EstimateSize(text, pixelSize);
}

FontMetrics NullRenderer::GetFontMetrics(std::string_view, float pixelSize) {
    return TextLayout::EstimateMetrics(pixelSize);
}

PixelBuffer NullRenderer::ReadPixels() {
    PixelBuffer frame;
    frame.width = width_;
    frame.height = height_;
    // Widened before multiplying; 540 by 960 gives 2,073,600 bytes.
    frame.rgba.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
    return frame;
}

bool NullRenderer::SavePNG(const std::string& path) {
    Log::Warning("Cannot save " + path + ": the null renderer draws nothing");
    return false;
}

}  // namespace Engine
