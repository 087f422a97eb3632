/*
 * Looks up clips by name in an animator's controller, treating a missing animator, controller or
 * clip as not found.
 */
#include "battle/AnimClips.h"

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"

bool AnimClips::Has(const Engine::Animator* anim, std::string_view clip) {
    return anim && anim->controller() && anim->controller()->Find(clip) != nullptr;
}

void AnimClips::SetTriggerIf(Engine::Animator* anim, std::string_view clip, std::string_view trigger) {
    if (Has(anim, clip)) anim->SetTrigger(trigger);
}

float AnimClips::Length(const Engine::Animator* anim, std::string_view clip) {
    if (!Has(anim, clip)) return 0;
    // The Has check above has already ruled out null here.
    return anim->controller()->Find(clip)->length;
}
