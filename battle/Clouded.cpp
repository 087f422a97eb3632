/*
 * Switches a parent's collider off for a timed spell and then destroys the cloud object that
 * carries it.
 */
#include "battle/Clouded.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"

void Clouded::Start() {
    col = gameObject().GetComponentInParent<Engine::Collider2D>();
    if (col) col->SetEnabled(false);
    counter = duration;
}

void Clouded::FixedUpdate() {
    counter -= Engine::Time::FixedDeltaTime();
    if (counter > 0) return;
    // The unit may be gone by now; the cloud removes itself either way.
    if (col) col->SetEnabled(true);
    Engine::Object::Destroy(&gameObject());
}
