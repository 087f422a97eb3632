/*
 * Both Play overloads start a state through PlayState and use the length it returns to schedule
 * the destruction of their own object, so one copy serves one effect.
 */
#include "battle/SimpleVFX.h"

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

#include <algorithm>

void SimpleVFX::Awake() {
    if (!_animator) _animator = GetComponent<Engine::Animator>();
    if (!_spriteRenderer) _spriteRenderer = gameObject().GetComponentInChildren<Engine::SpriteRenderer>(true);
}

float SimpleVFX::PlayState(const std::string& state) {
    Engine::Animator* animator = _animator.Get();
    if (!animator) return 0;
    animator->Play(state);
    // A state that was not entered counts as length 0, so the caller never times itself by some
    // other state.
    return animator->IsInState(state) ? animator->CurrentStateLength() : 0;
}

void SimpleVFX::Play(const std::string& state, bool flip, float time) {
    const float length = PlayState(state);
    if (flip) {
        Engine::Vector3 scale = transform().localScale();
        // Taking the absolute value first keeps a repeated flip mirrored: 2 and -2 both give -2.
        scale.x = -std::abs(scale.x);
        transform().SetLocalScale(scale);
    }
    // A time longer than the state gives a delay of 0, not a negative one.
    Engine::Object::Destroy(&gameObject(), std::max(0.f, length - time));
}

void SimpleVFX::Play(HAnimationType type, float effectTime) {
    const char* state = "None";
    switch (type) {
        case HAnimationType::BOOSTER_HEALTH_POTION:
            state = "BoosterHealthPotion";
            break;
        case HAnimationType::BOOSTER_MEDICAL_KIT:
            state = "BoosterMedicalKit";
            break;
        case HAnimationType::BOOSTER_POTION_OF_SWIFT_ATTACK:
            state = "BoosterPotionOfSwiftAttack";
            break;
        default:
            break;
    }
    const float length = PlayState(state);
    Engine::Object::Destroy(&gameObject(), effectTime > 0 ? effectTime : length + 2.f);
}
