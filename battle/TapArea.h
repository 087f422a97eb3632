#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace Engine {
class Collider2D;
class GameObject;
}  // namespace Engine

// The tap area of a world object: a collider tagged "UnitInfo" that the
// battle input picks. Between taps it stays out of the physics world, where
// every attack zone would test it each step (twice the battle step's cost);
// it joins the world only while a pick is read.
class TapArea : public Engine::Component {
public:
    Engine::Ref<Engine::Collider2D> area;

    // Adds a tagged child with a box area (world units) to `owner`.
    static TapArea* Add(Engine::GameObject& owner, const std::string& name, Engine::Vector2 size,
                        Engine::Vector2 offset = {});
    // Every collider at the world point, tap areas included, in physics order.
    static std::vector<Engine::Collider2D*> HitsAt(Engine::Vector2 world);

    void Awake() override;
};
