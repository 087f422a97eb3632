#include "battle/CapturePoint.h"

#include "battle/DamageTaker.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "shell/EventManager.h"

void CapturePoint::OnTriggerEnter2D(Engine::Collider2D& other) {
    // A unit's zones are child colliders; the unit is the object that can die.
    auto* taker = other.gameObject().GetComponentInParent<DamageTaker>();
    Engine::GameObject& unit = taker ? taker->gameObject() : other.gameObject();
    Engine::Object::Destroy(&unit);
    EventManager::TriggerEvent("Captured", &unit, "");
}
