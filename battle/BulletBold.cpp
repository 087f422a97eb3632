/*
 * Moves a bolt to a point beyond its target and hurts what its collider enters meanwhile. Flight
 * and damage are separate paths: FixedUpdate steps flight_ and ends the object on arrival, while
 * OnTriggerEnter2D applies damage without looking at the target. Until Fire has run, FixedUpdate
 * does nothing.
 */
#include "battle/BulletBold.h"

#include "battle/AiTriggerCollider.h"
#include "battle/DamageTaker.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"

namespace {

Engine::Vector2 PlanePosition(const Engine::GameObject& object) {
    const Engine::Vector3 p = object.transform().position();
    return {p.x, p.y};
}

}  // namespace

void BulletBold::Awake() {
    if (!sprite) sprite = gameObject().GetComponentInChildren<Engine::SpriteRenderer>(true);
}

// Stretches the line from the origin: with the origin at 0, a target at 3 and a ratio of 0.3, the
// bolt aims at 3 * 1.3 = 3.9. flight_.Start must have set the origin first.
Engine::Vector2 BulletBold::PenetrationPoint(Engine::Vector2 at) const {
    return flight_.originPoint + (at - flight_.originPoint) * (1 + penetrationRatio);
}

void BulletBold::Fire(Engine::GameObject* aim) {
    if (Engine::SpriteRenderer* s = sprite.Get()) s->visible = false;
    flight_.speed = speed;
    flight_.speedUpOverTime = speedUpOverTime;
    flight_.ballisticOffset = ballisticOffset;
    flight_.Start(PlanePosition(gameObject()));
    target = aim;
    // Without a target the line has no length, so the first fixed step arrives and destroys the
    // bolt.
    flight_.aimPoint = aim ? PenetrationPoint(PlanePosition(*aim)) : flight_.originPoint;
    fired_ = true;
    Engine::Object::Destroy(&gameObject(), lifeTime);
}

void BulletBold::FixedUpdate() {
    if (!fired_) return;
    if (Engine::GameObject* aim = target.Get()) flight_.aimPoint = PenetrationPoint(PlanePosition(*aim));
    const BulletFlight::Step step = flight_.Advance(Engine::Time::FixedDeltaTime(), hitDistance);
    speed = flight_.speed;
    transform().SetPosition({step.position.x, step.position.y, 0});
    transform().SetRotation(step.angle);
    if (Engine::SpriteRenderer* s = sprite.Get()) s->visible = true;
    if (step.arrived) {
        fired_ = false;
        Engine::Object::Destroy(&gameObject());
    }
}

void BulletBold::OnTriggerEnter2D(Engine::Collider2D& other) {
    Engine::GameObject& unit = other.gameObject();
    if (!AiTriggerCollider::TagAllowed(tags, unit.tag())) return;
    if (auto* taker = unit.GetComponent<DamageTaker>()) taker->TakeDamage(damage);
}
