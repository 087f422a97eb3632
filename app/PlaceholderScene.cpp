/*
 * Registers and paints a one-object scene; the component does not draw itself, so DrawPlaceholders
 * has to be called for each frame.
 */
#include "app/PlaceholderScene.h"

#include "platform/core/Runtime.h"
#include "platform/render/IRenderer.h"

using namespace Engine;

void PlaceholderTitle::Draw(IRenderer& r) const {
    r.DrawSprite("Panel", rect, Color{1, 1, 1, 1});
    SizeF size = r.MeasureText(text, "", 48);
    // Centres the text in the card: in a 460 wide rect at x 40, text 100 wide starts at 40 + 180 =
    // 220.
    r.DrawText(text, "", 48, Color{0.25f, 0.16f, 0.08f, 1}, {rect.x + (rect.w - size.w) / 2, rect.y + (rect.h - size.h) / 2});
}

void RegisterPlaceholderScene(Runtime& runtime) {
    runtime.RegisterScene("Placeholder", [](Scene&) { GameObject::Create("Title")->AddComponent<PlaceholderTitle>(); });
}

void DrawPlaceholders(Runtime& runtime, IRenderer& renderer) {
    for (auto* title : runtime.FindObjectsOfType<PlaceholderTitle>()) title->Draw(renderer);
}
