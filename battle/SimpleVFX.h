#pragma once

#include "battle/HAnimationType.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRenderer.h"

#include <string>

// One copy of the battle effect template: plays one animator state and
// destroys its object when done (scaled time). Nothing keeps a reference.
class SimpleVFX : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::SpriteRenderer> _spriteRenderer;

    void Awake() override;
    // Plays `state`, mirrored when `flip`; destroyed (state length - time)
    // seconds later.
    void Play(const std::string& state, bool flip, float time);
    // Potion effects: destroyed after effectTime seconds when it is above 0,
    // else 2 s after the played state's length.
    void Play(HAnimationType type, float effectTime);

private:
    float PlayState(const std::string& state);
};
