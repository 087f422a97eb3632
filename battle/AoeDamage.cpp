/*
 * Deals a share of the bullet's damage to a hit object that has a DamageTaker.
 */
#include "battle/AoeDamage.h"

#include "battle/DamageTaker.h"
#include "battle/IBullet.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

#include <cmath>

void AoeDamage::Awake() { bullet = IBullet::On(gameObject()); }

void AoeDamage::Hit(Engine::Collider2D& other) {
    auto* taker = other.gameObject().GetComponent<DamageTaker>();
    if (!taker) return;
    if (!bullet) bullet = IBullet::On(gameObject());
    const int damage = bullet ? bullet->GetDamage() : 0;
    // Rounds up: a rate of 0.5 on 5 damage gives 2.5, so 3.
    taker->TakeDamage(static_cast<int>(std::ceil(aoeDamageRate * static_cast<float>(damage))));
}
