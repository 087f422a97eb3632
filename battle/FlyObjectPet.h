#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

// A small reward picture flying along a quadratic curve from where it
// appeared to a point on the screen in one second (scaled), spinning 10
// degrees a frame; it removes itself on arrival.
class FlyObjectPet : public Engine::Component {
public:
    Engine::Vector3 StartPosition;  // zero: the object's own position
    Engine::Vector3 EndPosition;
    Engine::Ref<Engine::GameObject> CurvePosition;
    bool isFly = false;
    float timePosition = 0;

    void Fly();
    void Update() override;
    Engine::Vector3 Bezier(float t) const;
};
