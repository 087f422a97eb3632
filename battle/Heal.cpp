/*
 * Counts a cooldown in fixed steps and restarts it only after a successful heal, so touching a
 * healthy unit costs nothing.
 */
#include "battle/Heal.h"

#include "battle/HealFeature.h"
#include "platform/core/Time.h"

void Heal::FixedUpdate() {
    if (cooldownCounter < cooldown) cooldownCounter += Engine::Time::FixedDeltaTime();
}

void Heal::OnTriggerStay2D(Engine::Collider2D& other) {
    if (cooldownCounter < cooldown) return;
    if (HealFeature::TryHeal(other, tags, healAmount, healVisualPrefab, healVisualDuration)) cooldownCounter = 0;
}
