#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <vector>

// The forge's cell animations, called from its authored events.
class AnimationFurnace : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::Animator>> _animatorsCell;

    // "Flash" on every cell at once.
    void AnimCellsFlash();
    // "Shake" on the cells one after another, 0.17 s of scaled time apart.
    void AnimCellsShake();

private:
    Engine::Routine Shake();
};
