#pragma once

#include "platform/core/Math.h"

#include <functional>
#include <optional>

namespace Engine {
class GameObject;
}

// What the patrol states need of the navigation registry (the fighting slots
// around the marked huts, the heal home, the patrol points and the paths),
// filled by the level scene that owns that registry. Without it a unit has
// no slot, no home and stays where it is.
struct PatrolHooks {
    // Takes a slot for the unit (tax workers in rotation); nothing without a provider.
    std::function<std::optional<Engine::Vector2>(Engine::GameObject& unit, bool isTax)> takeSlot;
    std::function<void(Engine::GameObject& unit)> freeSlot;
    std::function<std::optional<Engine::Vector2>()> home;
    std::function<std::optional<Engine::Vector2>()> patrolPoint;
    // The path's waypoint after `current`, or nullptr at the end.
    std::function<Engine::GameObject*(Engine::GameObject& current, bool loop)> nextWaypoint;

    static PatrolHooks& Get();
    static void Reset();
};
