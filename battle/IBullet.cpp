/*
 * Finds a projectile by casting each component, skipping those no longer alive.
 */
#include "battle/IBullet.h"

#include "platform/core/GameObject.h"

IBullet* IBullet::On(const Engine::GameObject& object) {
    for (const auto& c : object.Components())
        if (auto* bullet = dynamic_cast<IBullet*>(c.get()); bullet && c->IsAlive()) return bullet;
    return nullptr;
}
