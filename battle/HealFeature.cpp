/*
 * Heals a touching unit if its tag is allowed and it needs health, then attaches an optional timed
 * visual.
 */
#include "battle/HealFeature.h"

#include "battle/AiTriggerCollider.h"
#include "battle/DamageTaker.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider2D.h"

bool HealFeature::TryHeal(Engine::Collider2D& other, const std::vector<std::string>& tags, int healAmount,
                          const std::string& healVisualPrefab, float healVisualDuration) {
    if (!AiTriggerCollider::TagAllowed(tags, other.tag())) return false;
    Engine::GameObject& unit = other.gameObject();
    auto* taker = unit.GetComponent<DamageTaker>();
    if (!taker || !taker->NeedHeal()) return false;
    // Healing is negative damage, so it goes through the taker's usual path.
    taker->TakeDamage(-healAmount);
    if (!healVisualPrefab.empty())
        if (Engine::GameObject* fx = Engine::Runtime::Current().Instantiate(healVisualPrefab, &unit.transform()))
            Engine::Object::Destroy(fx, healVisualDuration);
    // The heal counts even when no visual was created.
    return true;
}
