/*
 * Passes the configured timed effect to each hit collider's own EffectControl and skips objects
 * without one.
 */
#include "battle/AoeEffect.h"

#include "battle/EffectControl.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

void AoeEffect::Hit(Engine::Collider2D& other) {
    if (auto* effects = other.gameObject().GetComponent<EffectControl>())
        effects->AddEffect(effectName, modifier, duration, effectFx);
}
