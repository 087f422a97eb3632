/*
 * Does its work while being destroyed: OnDestroy queries the circle, passes tagged colliders to
 * the subclass's Hit, then leaves the explosion and sound behind. The SceneQuit subscription lives
 * from OnEnable to OnDisable, and its handler sets the flag that OnDestroy checks first.
 */
#include "battle/AreaBlast.h"

#include "battle/AiTriggerCollider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "shell/AudioManager.h"

#include <cmath>

void AreaBlast::OnEnable() {
    // Kept in a member so that OnDisable can hand the same listener to StopListening.
    listener_ = EventListener(this, &AreaBlast::OnSceneQuit);
    EventManager::StartListening("SceneQuit", listener_);
}

void AreaBlast::OnDisable() { EventManager::StopListening("SceneQuit", listener_); }

void AreaBlast::OnSceneQuit(Engine::GameObject*, const std::string&) { isQuitting = true; }

void AreaBlast::OnDestroy() {
    Engine::Runtime& rt = Engine::Runtime::Current();
    if (isQuitting || rt.IsUnloading() || rt.IsQuitting()) return;
    const Engine::Vector3 at = transform().position();
    for (Engine::Collider2D* other : Engine::Physics2D::OverlapCircleAll(at, std::abs(radius)))
        if (AiTriggerCollider::TagAllowed(tags, other->tag())) Hit(*other);
    if (Engine::GameObject* fx = ExplosionTemplate().empty() ? nullptr : rt.Instantiate(ExplosionTemplate(), at)) {
        fx->transform().SetRotation(transform().rotation());
        // The visual is an object of its own that outlives this one, so its removal is scheduled
        // here.
        Engine::Object::Destroy(fx, ExplosionDuration());
    }
    if (AudioManager::instance) AudioManager::instance->PlaySound(sfx);
}
