/*
 * Moves the object along a quadratic curve by advancing a 0 to 1 parameter with scaled time, then
 * destroys it. Fly must be called first, since Update does nothing until it sets the flag.
 */
#include "battle/FlyObjectPet.h"

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace {

Engine::Vector3 Lerp(Engine::Vector3 a, Engine::Vector3 b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }

}  // namespace

void FlyObjectPet::Fly() {
    isFly = true;
    const Engine::Vector3 s = StartPosition;
    // A start shorter than 1e-5 counts as unset, so the object's present position becomes the
    // start.
    if (s.x * s.x + s.y * s.y + s.z * s.z >= 1e-10f)
        transform().SetPosition(s);
    else
        StartPosition = transform().position();
}

Engine::Vector3 FlyObjectPet::Bezier(float t) const {
    const Engine::GameObject* curve = CurvePosition.Get();
    // Without a control object the start doubles as the control point: the path is straight and
    // accelerating, a quarter covered at t = 0.5.
    const Engine::Vector3 c = curve ? curve->transform().position() : StartPosition;
    return Lerp(Lerp(StartPosition, c, t), Lerp(c, EndPosition, t), t);
}

void FlyObjectPet::Update() {
    if (!isFly) return;
    timePosition = std::min(1.f, timePosition + Engine::Time::DeltaTime());
    transform().SetPosition(Bezier(timePosition));
    transform().SetLocalRotation(transform().localRotation() + 10.f);
    if (timePosition >= 1.f) {
        isFly = false;
        Engine::Object::Destroy(&gameObject());
    }
}
