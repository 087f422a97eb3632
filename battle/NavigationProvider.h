#pragma once

#include "battle/PositionHolder.h"
#include "battle/PositionProvider.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <vector>

// The level's registry of fighting slots (published as `instance` when
// created): one provider per hut and the boss, in the layout's order (bottom
// row first, left to right, boss last), the waypoints whose first one is the
// gathering point before any hut is emptied, home for the hurt, and the tax
// workers' slots.
class NavigationProvider : public Engine::Component {
public:
    static inline Engine::Ref<NavigationProvider> instance;

    std::vector<Engine::Ref<PositionProvider>> _positionProviders;
    std::vector<Engine::Ref<Engine::GameObject>> _waypoints;
    Engine::Ref<Engine::GameObject> Home;
    Engine::Ref<PositionProvider> TaxPositionProvider;
    // The waiting places before the castle: while no hut is emptied, a unit
    // waits on a free one (held until it walks again) rather than in the
    // crowd around waypoint 0, which takes the rest.
    Engine::Ref<PositionHolder> waitingPlaces;

    void Awake() override;
    void OnDestroy() override;

    const std::vector<Engine::Ref<PositionProvider>>& PositionProviders() const { return _positionProviders; }
    const std::vector<Engine::Ref<Engine::GameObject>>& Waypoints() const { return _waypoints; }

    PositionProvider* GetPositionProvider(const Engine::GameObject* unit, bool isTax) const;
    // Where idle heroes gather: beside the most advanced ruin, else around
    // waypoint 0; `u` is a point inside the unit circle.
    Engine::Vector2 PatrolWaypoint() const;
    Engine::Vector2 PatrolWaypoint(Engine::Vector2 u) const;
    // Where `unit` waits: a free waiting place while no hut is emptied, else
    // PatrolWaypoint(). The place it held before is given up first.
    Engine::Vector2 PatrolWaypointFor(Engine::GameObject& unit);
    void FreeWaitingPlace(const Engine::GameObject& unit);
};
