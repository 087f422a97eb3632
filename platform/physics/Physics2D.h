#pragma once

#include "platform/core/Math.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class Collider2D;

// Front of the current runtime's 2D physics world: collider pairs whose
// contacts are ignored (unordered, forgotten when either collider is
// destroyed) and overlap queries. Queries see colliders where their
// transforms are now, include triggers, and return colliders of active,
// enabled components in creation order.
class Physics2D {
public:
    static constexpr int AllLayers = ~0;
    // Every layer but 2, the layer left out of casts.
    static constexpr int DefaultRaycastLayers = ~(1 << 2);

    static void IgnoreCollision(const Collider2D& a, const Collider2D& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b);
    // Drops every pair that holds the collider.
    static void Forget(const Collider2D& collider);
    static size_t IgnoredPairCount();
    // Clears the ignored pairs.
    static void Reset();

    // Colliders touching the circle / containing the point whose object's
    // layer is in layerMask (bit n = layer n).
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 centre, float radius,
                                                     int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = DefaultRaycastLayers);
    // Colliders touching the axis-aligned box with corners a and b.
    static std::vector<Collider2D*> OverlapAreaAll(Vector2 a, Vector2 b, int layerMask = DefaultRaycastLayers);
};

}  // namespace Engine
