/*
 * Computes the position from total flight time and current speed instead of adding up small moves,
 * so a moved aimPoint swings the whole line about the fixed origin. Start resets the path and the
 * clock but leaves speed, offset and aimPoint to the caller.
 */
#include "battle/BulletFlight.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void BulletFlight::Start(Engine::Vector2 from) {
    originPoint = myVirtualPosition = myPreviousPosition = from;
    counter = 0;
}

BulletFlight::Step BulletFlight::Advance(float dt, float hitDistance) {
    counter += dt;
    speed += dt * speedUpOverTime;
    const float d = Engine::Vector2::Distance(originPoint, aimPoint);
    // The distance covered is counter * speed with the speed already raised: from 3 with 0.5 per
    // second, two seconds give 2 * 4 = 8. The clamp stops it at the aim point.
    const float t = d > 0 ? std::clamp(counter * speed / d, 0.f, 1.f) : 1.f;
    // Taken before the move, so arrival and the phase of the arc lag the position on the line by
    // one step.
    const float remaining = Engine::Vector2::Distance(aimPoint, myVirtualPosition);
    myVirtualPosition = originPoint + (aimPoint - originPoint) * t;
    Step step;
    step.position = myVirtualPosition;
    if (ballisticOffset > 0 && d > 0)
        step.position.y += std::sin((d - remaining) / d * std::numbers::pi_v<float>) * d * ballisticOffset;
    const Engine::Vector2 travel = step.position - myPreviousPosition;
    step.angle = std::atan2(travel.y, travel.x) * 180.f / std::numbers::pi_v<float>;
    myPreviousPosition = step.position;
    step.arrived = remaining <= hitDistance;
    return step;
}
