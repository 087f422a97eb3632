#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"

// A walkable path: its children are the waypoints in order. Init puts the
// moved transform on the first waypoint; MoveTowards walks it waypoint by
// waypoint and raises onFinished once past the last. A path of fewer than two
// waypoints finishes as soon as the walk starts.
class Path2D : public Engine::Component {
public:
    static constexpr float MAX_DISTANCE = 0.1f;

    Engine::Event<> onFinished;

    void Init(Engine::Transform* t, float speed);
    void MoveTowards();

    int WaypointCount() const { return transform().childCount(); }
    bool IsFinished() const { return _isFinished; }
    int PointTo() const { return _pointTo; }
    float Speed() const { return _speed; }

private:
    Engine::Vector3 Waypoint(int index) const;
    void Face(Engine::Vector3 target);
    // Moves the sequence to the next waypoint; finishes after the last.
    void Advance();
    void Finish();
    Engine::Routine Walk();

    Engine::Transform* Moved() const;

    Engine::Ref<Engine::GameObject> _transform;
    int _pointTo = 0;
    float _speed = 0;
    bool _isFinished = false;
};
