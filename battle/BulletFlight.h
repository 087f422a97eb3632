#pragma once

#include "platform/core/Math.h"

// The flight of a projectile along the straight line from its fire point to
// its aim point, with a sine arc on top. Both projectile kinds step one of
// these each fixed step; it holds no engine objects, so it is tested alone.
struct BulletFlight {
    Engine::Vector2 originPoint;
    Engine::Vector2 aimPoint;
    Engine::Vector2 myVirtualPosition;
    Engine::Vector2 myPreviousPosition;
    float counter = 0;
    float speed = 3;
    float speedUpOverTime = 0.5f;
    float ballisticOffset = 0.5f;

    struct Step {
        Engine::Vector2 position;  // where the projectile is drawn
        float angle = 0;           // degrees, towards the travel direction
        bool arrived = false;
    };

    void Start(Engine::Vector2 from);
    // Advances by dt towards the current aimPoint; arrived when the remaining
    // distance before the step was at most hitDistance. A zero-length line
    // arrives at once, without an arc.
    Step Advance(float dt, float hitDistance);
};
