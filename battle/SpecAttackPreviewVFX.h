#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <functional>
#include <string>

// The scene's full-screen class preview before a special attack: plays
// "Preview" + class name, then "None", then calls back (scaled waits).
class SpecAttackPreviewVFX : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> _animator;

    void Awake() override;
    void Play(const std::string& heroClassName, std::function<void()> callback);

private:
    Engine::Routine Run(std::string state, std::function<void()> callback);
};
