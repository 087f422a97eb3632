/*
 * Declares the placeholder component and its two entry points; the component's text and rect feed
 * both its drawing and the overrides the dump reads.
 */
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/render/RectF.h"

namespace Engine {
class IRenderer;
class Runtime;
}  // namespace Engine

// A titled card shown until the real first scene is registered.
class PlaceholderTitle : public Engine::Component {
public:
    std::string text = "Wicker";
    // Centred in the default 540x960 window: 40 is left on each side, and 380 + 100 is half of
    // 960.
    Engine::RectF rect{40, 380, 460, 200};

    std::optional<Engine::Rect> ScreenRect() const override { return Engine::Rect{rect.x, rect.y, rect.w, rect.h}; }
    std::optional<std::string> PlainText() const override { return text; }
    void Draw(Engine::IRenderer& renderer) const;
};

void RegisterPlaceholderScene(Engine::Runtime& runtime);
void DrawPlaceholders(Engine::Runtime& runtime, Engine::IRenderer& renderer);
