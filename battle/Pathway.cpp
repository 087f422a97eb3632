/*
 * Answers questions about a path from the order of its waypoints: neighbours, the distance left,
 * the nearest point to join at and the position some way along. The list is collected afresh from
 * the children for these queries, so changes to the hierarchy count at once and nothing has to be
 * kept in step. A waypoint that is not on the path has index -1, which the callers turn into 0 or
 * nullptr.
 */
#include "battle/Pathway.h"

#include "battle/Waypoint.h"
#include "platform/core/GameObject.h"

#include <algorithm>

namespace {

Engine::Vector3 At(const Waypoint& w) { return w.transform().position(); }

// Passing the positions as Vector2 drops z, so differences in depth add nothing to the path's
// length.
float PlaneDistance(const Waypoint& a, const Waypoint& b) { return Engine::Vector2::Distance(At(a), At(b)); }

Engine::Vector3 Towards(Engine::Vector3 from, Engine::Vector3 to, float by) {
    const Engine::Vector3 d = to - from;
    const float length = d.Magnitude();
    // Returning `to` when it is within reach prevents overshooting and a division by zero length.
    return length <= by || length <= 0 ? to : from + d * (by / length);
}

}  // namespace

std::vector<Waypoint*> Pathway::Waypoints() const {
    std::vector<Waypoint*> out;
    const Engine::Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (Engine::Transform* child = t.GetChild(i))
            if (auto* w = child->gameObject().GetComponent<Waypoint>()) out.push_back(w);
    return out;
}

int Pathway::IndexOf(const std::vector<Waypoint*>& points, const Waypoint* w) const {
    const auto it = std::find(points.begin(), points.end(), w);
    return it == points.end() ? -1 : static_cast<int>(it - points.begin());
}

Waypoint* Pathway::GetNearestWaypoint(Engine::Vector3 position) const {
    const std::vector<Waypoint*> points = Waypoints();
    if (points.empty()) return nullptr;
    size_t nearest = 0;
    for (size_t i = 1; i < points.size(); ++i)
        if (Engine::Vector3::Distance(At(*points[i]), position) <
            Engine::Vector3::Distance(At(*points[nearest]), position))
            nearest = i;
    // On the path (0, 0), (3, 0), (3, 4), a unit at (1, 0) is nearest to the first point. Going
    // there leaves 7 to walk, but heading straight for the second costs 2 + 4 = 6, so it moves on.
    while (nearest + 1 < points.size() &&
           GetPathDistance(points[nearest]) >
               GetPathDistance(points[nearest + 1]) + Engine::Vector3::Distance(position, At(*points[nearest + 1])))
        ++nearest;
    return points[nearest];
}

float Pathway::GetPathDistance(const Waypoint* from) const {
    const std::vector<Waypoint*> points = Waypoints();
    const int start = IndexOf(points, from);
    if (start < 0) return 0;
    float sum = 0;
    for (size_t i = static_cast<size_t>(start); i + 1 < points.size(); ++i)
        sum += PlaneDistance(*points[i], *points[i + 1]);
    return sum;
}

Waypoint* Pathway::GetNextWaypoint(const Waypoint* current, bool loop) const {
    const std::vector<Waypoint*> points = Waypoints();
    const int index = IndexOf(points, current);
    if (index < 0) return nullptr;
    if (static_cast<size_t>(index) + 1 < points.size()) return points[static_cast<size_t>(index) + 1];
    return loop ? points.front() : nullptr;
}

Waypoint* Pathway::GetPreviousWaypoint(const Waypoint* current, bool loop) const {
    const std::vector<Waypoint*> points = Waypoints();
    const int index = IndexOf(points, current);
    if (index < 0) return nullptr;
    if (index > 0) return points[static_cast<size_t>(index) - 1];
    return loop ? points.back() : nullptr;
}

Engine::Vector3 Pathway::GetOffsetPosition(Waypoint*& next, Engine::Vector3 position, float offset) const {
    if (!next) return position;
    const bool forward = offset >= 0;
    float left = forward ? offset : -offset;
    // Going backwards, the walk aims at the waypoint before `next`; with none there the position
    // stays as it is.
    Waypoint* ahead = forward ? next : GetPreviousWaypoint(next, false);
    if (!ahead) return position;
    // Strictly greater, so an offset ending exactly on a waypoint does not pass it and `next`
    // stays.
    while (left > Engine::Vector3::Distance(position, At(*ahead))) {
        Waypoint* after = forward ? GetNextWaypoint(ahead, false) : GetPreviousWaypoint(ahead, false);
        left -= Engine::Vector3::Distance(position, At(*ahead));
        position = At(*ahead);
        // The waypoint just passed backwards is the one that lies ahead again when walking
        // forwards.
        if (!forward) next = ahead;
        // Leaving before the forward update keeps `next` on the last waypoint instead of making it
        // null.
        if (!after) return position;
        if (forward) next = after;
        ahead = after;
    }
    return Towards(position, At(*ahead), left);
}
