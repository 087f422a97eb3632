#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Collider2D;
}

// Hides its unit from trigger zones: switches the unit's collider off for
// `duration` seconds of fixed steps, then on again, and removes itself.
class Clouded : public Engine::Component {
public:
    float duration = 0;
    Engine::Ref<Engine::Collider2D> col;
    float counter = 0;

    void Start() override;
    void FixedUpdate() override;
};
