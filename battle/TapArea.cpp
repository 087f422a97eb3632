/*
 * Keeps tap colliders disabled and enables them just for the length of one point query.
 */
#include "battle/TapArea.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

TapArea* TapArea::Add(Engine::GameObject& owner, const std::string& name, Engine::Vector2 size,
                      Engine::Vector2 offset) {
    Engine::GameObject* go = Engine::GameObject::Create(name, &owner.transform());
    go->SetTag("UnitInfo");
    auto* box = go->AddComponent<Engine::BoxCollider2D>();
    box->size = size;
    box->offset = offset;
    auto* tap = go->AddComponent<TapArea>();
    tap->area = box;
    // Switched off here as well as in Awake, so the box starts disabled even if Awake has not run
    // or ran before the area was set.
    box->SetEnabled(false);
    return tap;
}

void TapArea::Awake() {
    if (!area) area = GetComponent<Engine::Collider2D>();
    if (Engine::Collider2D* c = area.Get()) c->SetEnabled(false);
}

std::vector<Engine::Collider2D*> TapArea::HitsAt(Engine::Vector2 world) {
    std::vector<Engine::Collider2D*> opened;
    for (TapArea* tap : Engine::Runtime::Current().FindObjectsOfType<TapArea>())
        if (Engine::Collider2D* c = tap->area.Get(); c && !c->enabled()) {
            c->SetEnabled(true);
            opened.push_back(c);
        }
    std::vector<Engine::Collider2D*> hits = Engine::Physics2D::OverlapPointAll(world);
    for (Engine::Collider2D* c : opened) c->SetEnabled(false);
    return hits;
}
