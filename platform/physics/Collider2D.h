#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <memory>

namespace Engine {

class PhysicsWorld;

// A collider's shape placed in the world: centre, z-rotation in radians and
// either half extents (box) or radius (circle), transform scale applied.
struct ColliderShape2D {
    bool circle = false;
    Vector2 centre;
    float angle = 0;
    Vector2 halfSize;
    float radius = 0;
};

// A 2D collider on a scene object: its shape in the object's space, the
// axis-aligned world bounds that follow from the transform, and a body in
// its runtime's physics world while it is active and enabled. Pairs with at
// least one trigger report enter/stay/exit to both objects' components;
// collision layer is the object's layer.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    Vector2 offset;
    bool isTrigger = false;

    // World-space axis-aligned bounding box (x, y = minimum corner).
    Rect bounds() const;
    virtual ColliderShape2D WorldShape() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    static constexpr uint32_t kNoSlot = UINT32_MAX;
    std::weak_ptr<PhysicsWorld> world_;
    uint32_t slot_ = kNoSlot;  // its place in the world's arrays while in
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};
    ColliderShape2D WorldShape() const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    ColliderShape2D WorldShape() const override;
};

}  // namespace Engine
