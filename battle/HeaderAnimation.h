#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <string>

namespace Engine {
class Animator;
class UIArmature;
}  // namespace Engine

// A window header's skeletal intro: Play() loops "<object name>_start", then
// 0.07 s before that animation's length ends switches to "<object name>_idle"
// with its own repeat count. An optional animator plays its clip alongside.
class HeaderAnimation : public Engine::Component {
public:
    static constexpr float kIdleLead = 0.07f;

    Engine::Ref<Engine::UIArmature> _header;
    Engine::Ref<Engine::Animator> _animation;
    std::string _animationState;

    void Play();

private:
    Engine::Routine Run();
};
