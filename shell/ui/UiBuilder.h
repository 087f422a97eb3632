#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "shell/ui/HButton.h"

#include <string>

// Small helpers that window templates build their object trees with. Sizes
// and positions are canvas units (1080 x 1920 reference); `anchor` is both
// the anchor point in the parent and the element's pivot.
namespace UiBuilder {

Engine::GameObject* Node(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchor,
                         Engine::Vector2 pos, Engine::Vector2 size);
// A node filling its parent, inset by the given margin on every side.
Engine::GameObject* Fill(Engine::GameObject& parent, const std::string& name, float inset = 0);
Engine::Image* Picture(Engine::GameObject& parent, const std::string& name, const Engine::Sprite& sprite,
                       Engine::Vector2 anchor, Engine::Vector2 pos, Engine::Vector2 size);
Engine::TextLabel* Label(Engine::GameObject& parent, const std::string& name, const std::string& text, float fontSize,
                         Engine::Vector2 anchor, Engine::Vector2 pos, Engine::Vector2 size,
                         Engine::Color color = Engine::Color::White());

struct ButtonLook {
    Engine::Sprite normal;
    Engine::Sprite disabled;
    Engine::Sprite pressed;
    std::string caption;
    float fontSize = 56;
};
// An engine button with an HButton: target image, caption child ("Label"),
// CLICK press animation. The caption is plain until the owner styles it with
// SetLabel(text, style).
HButton* Button(Engine::GameObject& parent, const std::string& name, const ButtonLook& look, Engine::Vector2 anchor,
                Engine::Vector2 pos, Engine::Vector2 size);

}  // namespace UiBuilder
