#include "battle/SpriteSorting.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

#include <cmath>

void SpriteSorting::Awake() {
    sprites.clear();
    for (Engine::SpriteRenderer* r : gameObject().GetComponentsInChildren<Engine::SpriteRenderer>(true))
        sprites.emplace_back(r, r->sortingOrder);
}

void SpriteSorting::Update() {
    if (!isStatic) UpdateSortingOrder();
}

void SpriteSorting::UpdateSortingOrder() {
    // Truncated towards zero; the small allowance keeps authored heights such as
    // -0.42 (not exact in binary) on their whole step.
    const float steps = transform().position().y * rangeFactor;
    const int shift = static_cast<int>(std::trunc(steps + (steps < 0 ? -1e-3f : 1e-3f)));
    for (auto& [renderer, order] : sprites)
        if (Engine::SpriteRenderer* r = renderer.Get()) r->sortingOrder = order - shift;
}
