#pragma once

#include <cstddef>
#include <cstdint>

namespace Engine {

class Collider2D;

// The 2D physics world's settings between colliders. For now it keeps the set
// of collider pairs whose collisions are ignored; a pair is unordered and
// forgotten when either collider is destroyed.
class Physics2D {
public:
    static void IgnoreCollision(const Collider2D& a, const Collider2D& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b);
    // Drops every pair that holds the collider.
    static void Forget(const Collider2D& collider);
    static size_t IgnoredPairCount();
    static void Reset();
};

}  // namespace Engine
