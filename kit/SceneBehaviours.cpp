/*
 * Runs small scene effects from engine callbacks: setup happens once in Awake, Start or OnEnable,
 * and lasting effects repeat in Update or LateUpdate. The components share no state.
 */
#include "kit/SceneBehaviours.h"

#include "kit/ExtensionMethods.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"

namespace WickerTools {

// The camera is looked up only here, so one created later is missed until this component is
// enabled again.
void FaceToCamera::OnEnable() { FaceToMe = ExtensionMethods::MainCamera(); }

void FaceToCamera::LateUpdate() {
    if (FaceToMe) transform().SetRotation(0.f);
}

void IgnoreCollisions2D::Awake() {
    for (size_t i = 0; i < IgnoreUs.size(); ++i) {
        // Starting at i + 1 visits each pair of list positions once.
        for (size_t j = i + 1; j < IgnoreUs.size(); ++j) {
            Engine::Collider2D* a = IgnoreUs[i].Get();
            Engine::Collider2D* b = IgnoreUs[j].Get();
            if (a && b && a != b) Engine::Physics2D::IgnoreCollision(*a, *b, true);
        }
    }
}

void Rotate::Start() {
    const Engine::Vector3 s = RotateSpeed;
    // The squared length is compared, so the limit is a speed of 0.00001 degrees per second.
    if (s.x * s.x + s.y * s.y + s.z * s.z < 1e-10f) SetEnabled(false);
}

void Rotate::Update() {
    const float dt = ignoreTimescale ? Engine::Time::UnscaledDeltaTime() : Engine::Time::DeltaTime();
    Engine::Transform& t = transform();
    t.SetLocalRotation(t.localRotation() + RotateSpeed.z * dt);
}

void RotateOnStart::Start() {
    Engine::Vector3 turn = Angles;
    if (bRandomBetween) {
        auto pick = [this](float a) { return Engine::Random::Range(bUseNegativesInRandom ? -a : 0.f, a); };
        // Three numbers are drawn although only z turns the object; drawing fewer would shift
        // later results of a seeded sequence.
        turn = {pick(Angles.x), pick(Angles.y), pick(Angles.z)};
    }
    Engine::Transform& t = transform();
    t.SetLocalRotation(t.localRotation() + turn.z);
}

}  // namespace WickerTools
