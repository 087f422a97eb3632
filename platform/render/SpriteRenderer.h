#pragma once

#include "platform/render/Color.h"
#include "platform/render/WorldDrawable.h"

#include <string>

namespace Engine {

// A catalogue sprite standing in the world. It covers `size` world units at
// scale 1 around the transform's position (`pivot` is the point of the
// sprite placed there, 0..1 from the bottom-left), scaled by the transform's
// world scale; a negative x scale mirrors it. Rotation is not drawn.
class SpriteRenderer : public WorldDrawable {
public:
    std::string sprite;
    Color color = Color::White();
    Vector2 size{1, 1};
    Vector2 pivot{0.5f, 0.5f};
    // Hidden sprites keep their place but draw nothing and have no bounds.
    bool visible = true;

    bool Mirrored() const;

    Rect WorldBounds() const override;
    void DrawWorld(const WorldDrawContext& context) override;
};

}  // namespace Engine
