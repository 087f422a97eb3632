#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class DamageTaker;

// A monster's regeneration: once nobody has hit it for more than 2 s it
// regains 2 % of its maximum (rounded half to even) every 0.1 s, clearing the
// player's mark on the first tick of each stretch.
class HealNotHit : public Engine::Component {
public:
    Engine::Ref<DamageTaker> damageTaker;
    float _lastHit = 0;
    bool _healStarted = false;
    float tick = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnHit();
};
