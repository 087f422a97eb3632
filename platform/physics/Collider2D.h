#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Engine {

// A 2D collider on a scene object: its shape in the object's space and the
// axis-aligned world bounds that follow from the transform. Collision
// ignoring between pairs of colliders is kept by Physics2D.
class Collider2D : public Component {
public:
    Vector2 offset;
    bool isTrigger = false;

    // World-space axis-aligned bounding box (x, y = minimum corner).
    virtual Rect bounds() const = 0;

    void OnDestroy() override;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};
    Rect bounds() const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    Rect bounds() const override;
};

}  // namespace Engine
