#include "platform/render/SpriteRenderer.h"

#include "platform/core/Transform.h"

#include <cmath>

namespace Engine {

bool SpriteRenderer::Mirrored() const { return transform().lossyScale().x < 0.f; }

Rect SpriteRenderer::WorldBounds() const {
    if (!visible) return {};
    const Vector3 p = transform().position();
    const Vector3 s = transform().lossyScale();
    const float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
    // Mirroring flips the pivot too, as it flips the picture about the position.
    const float px = Mirrored() ? 1.f - pivot.x : pivot.x;
    return {p.x - px * w, p.y - pivot.y * h, w, h};
}

void SpriteRenderer::DrawWorld(const WorldDrawContext& context) {
    if (sprite.empty()) return;  // no picture set: nothing to draw, but it keeps its place for taps and the dump
    SpriteOptions options;
    options.mirrorX = Mirrored();
    context.renderer.DrawSprite(sprite, context.ToWindow(context.bounds), color, options);
}

}  // namespace Engine
