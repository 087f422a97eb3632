/*
 * Chooses where a unit fights and where it waits. Fighting slots come from the first provider in
 * list order that accepts the unit, while the gathering point comes from the last one whose hut is
 * emptied, so the order of the list matters to both.
 */
#include "battle/NavigationProvider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

#include <algorithm>

void NavigationProvider::Awake() { instance = this; }

void NavigationProvider::OnDestroy() {
    // A newer provider may already have published itself, and its entry must stay.
    if (instance.Get() == this) instance = nullptr;
}

PositionProvider* NavigationProvider::GetPositionProvider(const Engine::GameObject* unit, bool isTax) const {
    if (isTax) return TaxPositionProvider.Get();
    for (const auto& provider : _positionProviders)
        if (PositionProvider* p = provider.Get(); p && p->Need(unit)) return p;
    return nullptr;
}

Engine::Vector2 NavigationProvider::PatrolWaypoint() const {
    Engine::Vector2 u;
    // Points in the square are drawn again until one falls inside the unit circle, which keeps the
    // spread even.
    do {
        u = {Engine::Random::Range(-1.f, 1.f), Engine::Random::Range(-1.f, 1.f)};
    } while (u.Magnitude() > 1.f);
    return PatrolWaypoint(u);
}

Engine::Vector2 NavigationProvider::PatrolWaypoint(Engine::Vector2 u) const {
    for (auto it = _positionProviders.rbegin(); it != _positionProviders.rend(); ++it) {
        const PositionProvider* p = it->Get();
        if (!p || !p->HoldsEmptiedHut()) continue;
        const Engine::Vector3 at = p->transform().position();
        // The circle is squeezed into a flat ellipse beside the ruin, about 0.71 to either side
        // and 0.2 up and down.
        return {at.x + 0.4f + u.x / 1.4f, at.y - 0.7f + u.y / 5.f};
    }
    Engine::Vector2 origin;
    if (!_waypoints.empty())
        if (const Engine::GameObject* first = _waypoints.front().Get()) origin = first->transform().position();
    const float length = u.Magnitude();
    const Engine::Vector2 unit = length > 0 ? u / length : Engine::Vector2{};
    // Here only the direction of `u` counts: (0.3, -0.4) becomes (0.12, -0.16), and a zero `u`
    // gives the origin itself.
    return origin + unit / 5.f;
}

Engine::Vector2 NavigationProvider::PatrolWaypointFor(Engine::GameObject& unit) {
    // Must come first, or the unit's own old place would still count as taken.
    FreeWaitingPlace(unit);
    PositionHolder* places = waitingPlaces.Get();
    const bool emptied = std::any_of(_positionProviders.begin(), _positionProviders.end(),
                                     [](const auto& p) { return p.Get() && p.Get()->HoldsEmptiedHut(); });
    if (places && !emptied && places->HasFreePosition()) return places->GetFreePosition(&unit);
    return PatrolWaypoint();
}

void NavigationProvider::FreeWaitingPlace(const Engine::GameObject& unit) {
    if (PositionHolder* places = waitingPlaces.Get()) places->Free(&unit);
}
