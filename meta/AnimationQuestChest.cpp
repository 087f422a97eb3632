/*
 * Switches the panel and the animation together; a missing panel or animator is skipped.
 */
#include "meta/AnimationQuestChest.h"

#include "platform/core/GameObject.h"

void AnimationQuestChest::Play(bool filled) {
    if (Engine::GameObject* p = _panel.Get()) p->SetActive(filled);
    if (Engine::Animator* a = _armature.Get(); a && a->HasController()) a->Play(filled ? "idle" : "idle_quest");
}
