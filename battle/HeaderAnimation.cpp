/*
 * Plays a header's start animation and switches to idle from a coroutine, with both names built
 * from the object's own name.
 */
#include "battle/HeaderAnimation.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIArmature.h"

#include <algorithm>

void HeaderAnimation::Play() { StartCoroutine(Run()); }

Engine::Routine HeaderAnimation::Run() {
    if (Engine::Animator* animation = _animation.Get(); animation && !_animationState.empty())
        animation->Play(_animationState);
    Engine::UIArmature* header = _header.Get();
    if (!header) co_return;
    const std::string start = gameObject().Name() + "_start";
    header->Play(start, 0);
    // A 1 s start gives a wait of 0.93 s, and one shorter than the lead switches without a
    // negative wait.
    const float wait = std::max(0.f, header->animation().Duration(start) - kIdleLead);
    co_await Engine::WaitForSeconds{wait};
    if ((header = _header.Get())) header->Play(gameObject().Name() + "_idle");
}
