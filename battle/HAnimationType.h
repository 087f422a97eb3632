#pragma once

#include "platform/core/Math.h"

#include <cstdint>

// Kinds of short battle effects, as raised with ON_PLAY_SIMPLE_VFX.
enum class HAnimationType : int32_t {
    ATTACK_DEFAULT = 0,
    ATTACK_ADVENTURER = 1,
    ATTACK_WARRIOR = 2,
    ATTACK_ARCHER = 3,
    SPEC_ATTACK_ADVENTURER = 4,
    SPEC_ATTACK_WARRIOR = 5,
    SPEC_ATTACK_ARCHER = 6,
    BOSS_EXPLOSION = 7,
    BOOSTER_HEALTH_POTION = 8,
    BOOSTER_MEDICAL_KIT = 9,
    BOOSTER_POTION_OF_SWIFT_ATTACK = 10,
};

// The hub payload of an effect request: kind, world point, mirror flag.
struct AnimationSpecData {
    HAnimationType AnimationType = HAnimationType::ATTACK_DEFAULT;
    Engine::Vector2 Position;
    bool Flip = false;

    AnimationSpecData() = default;
    AnimationSpecData(HAnimationType type, Engine::Vector2 position) : AnimationType(type), Position(position) {}
};
