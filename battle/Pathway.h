#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <vector>

class Waypoint;

// A path on the map: the `Waypoint` components of its direct children, in
// child order. The walk states follow it and measure what is left of it.
// Distances along the path are taken in the plane; the nearest waypoint is
// found in 3D.
class Pathway : public Engine::Component {
public:
    std::vector<Waypoint*> Waypoints() const;

    // The nearest waypoint, moved on along the path while skipping it is
    // shorter than walking back to it.
    Waypoint* GetNearestWaypoint(Engine::Vector3 position) const;
    // From `from` to the last waypoint; 0 for the last one and for one not on the path.
    float GetPathDistance(const Waypoint* from) const;
    Waypoint* GetNextWaypoint(const Waypoint* current, bool loop) const;
    Waypoint* GetPreviousWaypoint(const Waypoint* current, bool loop) const;
    // The point `offset` world units along the path from `position`, heading
    // for `next` (backwards for a negative offset); `next` follows the
    // waypoints passed. The walk stops at either end of the path.
    Engine::Vector3 GetOffsetPosition(Waypoint*& next, Engine::Vector3 position, float offset) const;

private:
    int IndexOf(const std::vector<Waypoint*>& points, const Waypoint* w) const;
};
