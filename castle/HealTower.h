#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace Engine {
class Collider2D;
}
class HealHomeView;

// The rebuildable healing tower: one hurt hero at a time hides in it and
// heals in plain 0.5 s ticks for the same stay as in the heal home, without
// stopping early or topping up, then patrols again.
class HealTower : public Engine::Component {
public:
    Engine::Ref<Engine::Collider2D> _collider;
    Engine::Ref<HealHomeView> _homeView;

    void Awake() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;

private:
    Engine::Routine Heal(Engine::Ref<Engine::GameObject> hero);
};
