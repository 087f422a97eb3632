#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <vector>

namespace Engine {
class Camera;
class Collider2D;
}  // namespace Engine

namespace WickerTools {

// The space a rotation is about. The engine's transforms turn about z only,
// where both spaces give the same turn; x and y parts of a turn have no effect.
enum class Space { World, Self };

// Keeps its object facing the main camera after every frame: the 2D camera
// looks along +z with +y up, so the object's rotation returns to zero.
class FaceToCamera : public Engine::Component {
public:
    Engine::Ref<Engine::Camera> FaceToMe;

    void OnEnable() override;
    void LateUpdate() override;
};

// Tells 2D physics, when created, to ignore collisions between every pair of
// different colliders of its list.
class IgnoreCollisions2D : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::Collider2D>> IgnoreUs;

    void Awake() override;
};

// Turns its object by RotateSpeed degrees per second (scaled time unless
// ignoreTimescale); a zero speed switches it off when it starts.
class Rotate : public Engine::Component {
public:
    Engine::Vector3 RotateSpeed;
    WickerTools::Space Space = WickerTools::Space::Self;
    bool ignoreTimescale = false;

    void Start() override;
    void Update() override;
};

// Turns its object once when it starts: by Angles, or by a random angle per
// axis between 0 (or -Angles) and Angles, both ends included.
class RotateOnStart : public Engine::Component {
public:
    bool bRandomBetween = false;
    bool bUseNegativesInRandom = false;
    Engine::Vector3 Angles;
    WickerTools::Space Space = WickerTools::Space::Self;

    void Start() override;
};

}  // namespace WickerTools
