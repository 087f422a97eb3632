/*
 * Carries an arrow from Fire to impact by letting a BulletFlight do the geometry and copying each
 * step onto the transform. Fire must come first: it loads the tuning fields into flight_, fixes
 * the origin and starts the life timer. After that each fixed step follows the target while it
 * exists, until a hit sets the flag that stops the motion.
 */
#include "battle/BulletArrow.h"

#include "battle/DamageTaker.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"

namespace {

Engine::Vector2 PlanePosition(const Engine::GameObject& object) {
    const Engine::Vector3 p = object.transform().position();
    return {p.x, p.y};
}

}  // namespace

void BulletArrow::Awake() {
    if (!sprite) sprite = gameObject().GetComponentInChildren<Engine::SpriteRenderer>(true);
}

void BulletArrow::Fire(Engine::GameObject* aim) {
    // Stays hidden until the first fixed step has placed the arrow on its path.
    if (Engine::SpriteRenderer* s = sprite.Get()) s->visible = false;
    flight_.speed = speed;
    flight_.speedUpOverTime = speedUpOverTime;
    flight_.ballisticOffset = ballisticOffset;
    flight_.Start(PlanePosition(gameObject()));
    target = aim;
    flight_.aimPoint = aim ? PlanePosition(*aim) : flight_.originPoint;
    fired_ = true;
    Engine::Object::Destroy(&gameObject(), lifeTime);
}

void BulletArrow::FixedUpdate() {
    if (!fired_ || hit) return;
    if (Engine::GameObject* aim = target.Get()) flight_.aimPoint = PlanePosition(*aim);
    const BulletFlight::Step step = flight_.Advance(Engine::Time::FixedDeltaTime(), hitDistance);
    speed = flight_.speed;
    transform().SetPosition({step.position.x, step.position.y, 0});
    if (!freezeRotation) transform().SetRotation(step.angle);
    if (Engine::SpriteRenderer* s = sprite.Get()) s->visible = true;
    if (!step.arrived) return;
    if (!transform().Children().empty()) transform().Children().front()->SetActive(true);
    Engine::GameObject* aim = target.Get();
    // hit stays false here, so later steps keep running, but the clamped flight holds the arrow at
    // its last aim point.
    if (!aim) return;
    if (!aoeDamageOnly)
        if (auto* taker = aim->GetComponent<DamageTaker>()) taker->TakeDamage(damage);
    hit = true;
}
