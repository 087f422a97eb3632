#pragma once

#include <string>
#include <vector>

namespace Engine {
class Collider2D;
class GameObject;
}  // namespace Engine

// What the two heal features share: who may be healed (allowed tag, a taker
// below full health) and the heal with its visual under the healed unit.
struct HealFeature {
    // True when the collider's unit was healed.
    static bool TryHeal(Engine::Collider2D& other, const std::vector<std::string>& tags, int healAmount,
                        const std::string& healVisualPrefab, float healVisualDuration);
};
