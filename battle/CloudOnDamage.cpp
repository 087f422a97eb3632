/*
 * Runs a small state machine: a hit starts the clouding, and Update counts through the cooldown
 * back to ready. Both waits share counter, so it is set anew at each change of state.
 */
#include "battle/CloudOnDamage.h"

#include "battle/AiTriggerCollider.h"
#include "battle/Clouded.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

void CloudOnDamage::OnMessage(std::string_view name, const std::any&) {
    if (name == "OnDamage") OnDamage();
}

void CloudOnDamage::OnDamage() {
    if (myState != 0) return;
    myState = 1;
    counter = duration;
    Engine::Runtime& rt = Engine::Runtime::Current();
    for (Engine::Collider2D* other : Engine::Physics2D::OverlapCircleAll(transform().position(), radius)) {
        if (cloudPrefab.empty() || !AiTriggerCollider::TagAllowed(tags, other->tag())) continue;
        // The cloud is created under the unit it hides, because Clouded looks for the collider
        // among its parents. Clouded copies duration in Start, so it must be set before that.
        if (Engine::GameObject* cloud = rt.Instantiate(cloudPrefab, &other->gameObject().transform()))
            if (auto* clouded = cloud->GetComponent<Clouded>()) clouded->duration = duration;
    }
    if (exhaustFX.empty()) return;
    if (Engine::GameObject* fx = rt.Instantiate(exhaustFX, &transform())) Engine::Object::Destroy(fx, duration);
}

void CloudOnDamage::Update() {
    if (myState == 0) return;
    counter -= Engine::Time::DeltaTime();
    if (counter > 0) return;
    if (myState == 1) {
        // With duration 3 and cooldown 5, a hit at 0 s blocks new clouds until about 8 s.
        counter = cooldown;
        myState = 2;
    } else {
        myState = 0;
        counter = 0;
    }
}
