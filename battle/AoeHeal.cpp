/*
 * Sends out a heal pulse from the fixed step, paced by a counter that Start fills and each pulse
 * empties.
 */
#include "battle/AoeHeal.h"

#include "battle/AnimClips.h"
#include "battle/HealFeature.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

#include <cmath>

void AoeHeal::Start() {
    // The collider only lends its radius to the query below, so it need not take part in physics
    // itself.
    if (Engine::CircleCollider2D* circle = radius.Get()) circle->SetEnabled(false);
    anim = gameObject().GetComponentInParent<Engine::Animator>();
    cooldownCounter = cooldown;
}

void AoeHeal::FixedUpdate() {
    if (cooldownCounter < cooldown) {
        cooldownCounter += Engine::Time::FixedDeltaTime();
        return;
    }
    cooldownCounter = 0;
    // A mirrored unit has a negative x scale, and the radius must stay positive.
    const float r = (radius ? radius->radius : 0.0f) * std::abs(transform().lossyScale().x);
    bool healed = false;
    // TryHeal stands before the || so that it still runs after an earlier success.
    for (Engine::Collider2D* other : Engine::Physics2D::OverlapCircleAll(transform().position(), r))
        healed = HealFeature::TryHeal(*other, tags, healAmount, healVisualPrefab, healVisualDuration) || healed;
    if (healed) AnimClips::SetTriggerIf(anim.Get(), "Special", "special");
}
