#pragma once

#include "platform/render/WorldDrawable.h"
#include "platform/ui/UISystem.h"

namespace Engine {

// A UI tree standing in the world: health bars, count labels, damage
// numbers. The object's children are UI elements laid out in a rectangle of
// `size` canvas units centred on the object's world position, each canvas
// unit `worldScale` world units wide (times the object's world scale). It is
// drawn in the world pass at its sorting layer and order, like a sprite; it
// catches no pointer events.
class WorldCanvas : public WorldDrawable {
public:
    Vector2 size{100, 100};
    float worldScale = 0.01f;

    Rect WorldBounds() const override;
    void DrawWorld(const WorldDrawContext& context) override;
    // Lays the tree out for the main camera as it is now (so rects can be read
    // between frames); drawing lays it out again.
    void Layout();

private:
    void LayoutFor(const Camera2D& camera);
    UISystem::SubtreePlace laidOut_{};
};

}  // namespace Engine
