#pragma once

#include <string_view>

namespace Engine {
class Animator;
}

// Animator questions the battle asks by clip name: whether the animator has a
// controller with that clip, and setting a trigger only then.
struct AnimClips {
    static bool Has(const Engine::Animator* anim, std::string_view clip);
    static void SetTriggerIf(Engine::Animator* anim, std::string_view clip, std::string_view trigger);
    // Length of the clip's state; 0 when absent.
    static float Length(const Engine::Animator* anim, std::string_view clip);
};
