/*
 * Counts down while no allowed collider is reported and tells the receivers when being alone
 * starts and ends. FixedUpdate runs the countdown. OnTriggerStay2D refills it and clears the
 * triggered flag.
 */
#include "battle/AiTriggerAlone.h"

#include "battle/AiBehavior.h"
#include "battle/AiTriggerCollider.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"

void AiTriggerAlone::Awake() {
    ai = gameObject().GetComponentInParent<AiBehavior>();
    col = GetComponent<Engine::Collider2D>();
    if (col) col->SetEnabled(false);
}

void AiTriggerAlone::Start() {
    if (!col) col = GetComponent<Engine::Collider2D>();
    if (!ai) ai = gameObject().GetComponentInParent<AiBehavior>();
    if (col) col->SetEnabled(true);
    triggered = false;
    counter = aloneDuration;
}

void AiTriggerAlone::FixedUpdate() {
    if (triggered) return;
    if (counter > 0) {
        // Returns even when this reaches zero, so the message goes out one fixed step later.
        counter -= Engine::Time::FixedDeltaTime();
        return;
    }
    counter = 0;
    triggered = true;
    Notify("OnTriggerAloneStart");
}

void AiTriggerAlone::OnTriggerStay2D(Engine::Collider2D& other) {
    if (ai && &other.gameObject() == &ai->gameObject()) return;
    if (!AiTriggerCollider::TagAllowed(tags, other.tag())) return;
    // Sent only if the start was, so repeated stays send one end message.
    if (triggered) Notify("OnTriggerAloneEnd");
    triggered = false;
    counter = aloneDuration;
}

void AiTriggerAlone::Notify(std::string_view message) const {
    for (const auto& receiver : receivers)
        if (Engine::Component* c = receiver.Get()) c->gameObject().SendMessage(message);
}
