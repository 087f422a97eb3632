/*
 * Walks an object along waypoints, a step per frame. Init has to run first because it resets the
 * progress and sets the speed; MoveTowards then starts Walk, which calls Advance on each arrival.
 * Finish sets the flag that ends Walk's loop.
 */
#include "battle/worldmap/Path2D.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Screen.h"

#include <cmath>

void Path2D::Init(Engine::Transform* t, float speed) {
    _isFinished = false;
    _transform = t ? &t->gameObject() : nullptr;
    _pointTo = 0;
    // Speed scales with the screen's shape: at 540x960 a speed of 2 becomes about 3.56. The casts
    // keep the division from truncating.
    _speed = static_cast<float>(Engine::Screen::height()) / static_cast<float>(Engine::Screen::width()) * speed;
    if (!t || WaypointCount() == 0) return;
    t->SetPosition(Waypoint(0));
    if (WaypointCount() > 1) Face(Waypoint(1));
}

void Path2D::MoveTowards() {
    if (_isFinished) return;
    if (WaypointCount() < 2) {
        // Finishes inside this call, so listeners must already be attached to onFinished.
        Finish();
        return;
    }
    StartCoroutine(Walk());
}

Engine::Transform* Path2D::Moved() const {
    Engine::GameObject* go = _transform.Get();
    return go ? &go->transform() : nullptr;
}

Engine::Vector3 Path2D::Waypoint(int index) const {
    const Engine::Transform* child = transform().GetChild(index);
    return child ? child->position() : Engine::Vector3{};
}

void Path2D::Face(Engine::Vector3 target) {
    Engine::Transform* t = Moved();
    if (!t) return;
    t->SetLocalScale(target.x < t->position().x ? Engine::Vector3{-1, 1, 0} : Engine::Vector3{1, 1, 0});
}

void Path2D::Advance() {
    if (WaypointCount() <= 1) return;
    ++_pointTo;
    if (_pointTo < WaypointCount() - 1) Face(Waypoint(_pointTo));
    if (_pointTo == WaypointCount()) Finish();
}

void Path2D::Finish() {
    // Set before the event, so a listener that asks IsFinished gets true.
    _isFinished = true;
    onFinished.Invoke();
    Engine::Log::Info("Path finished", Name());
}

Engine::Routine Path2D::Walk() {
    while (!_isFinished) {
        Engine::Transform* t = Moved();
        // If the moved object is gone, the walk ends without raising onFinished.
        if (!t) co_return;
        const Engine::Vector3 target = Waypoint(_pointTo);
        const Engine::Vector3 at = t->position();
        const float dx = target.x - at.x, dy = target.y - at.y;
        const float distance = std::sqrt(dx * dx + dy * dy);
        const float step = _speed * Engine::Time::DeltaTime();
        // Landing on the target when the step would reach it prevents overshoot: 0.3 away with a
        // step of 0.5 stops exactly there.
        if (distance <= step || distance <= 0)
            t->SetPosition({target.x, target.y, 0});
        else
            t->SetPosition({at.x + dx / distance * step, at.y + dy / distance * step, 0});
        const Engine::Vector3 now = t->position();
        const float rx = target.x - now.x, ry = target.y - now.y;
        // Compares squares to avoid a root: 0.08 away gives 0.0064, below 0.01, and counts as
        // arrived.
        if (rx * rx + ry * ry < MAX_DISTANCE * MAX_DISTANCE) Advance();
        if (!_isFinished) co_await Engine::NextFrame{};
    }
}
