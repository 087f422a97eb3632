#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <utility>
#include <vector>

namespace Engine {
class SpriteRenderer;
}

// Depth by height for a group of sprites: each renderer among the children is
// drawn at its authored order minus the group's world y in sorting steps, so
// lower groups come in front. A static group sorts once when it starts.
class SpriteSorting : public Engine::Component {
public:
    bool isStatic = false;
    float rangeFactor = 100;

    void Awake() override;
    void Start() override { UpdateSortingOrder(); }
    void Update() override;
    void UpdateSortingOrder();

private:
    std::vector<std::pair<Engine::Ref<Engine::SpriteRenderer>, int>> sprites;
};
