/*
 * Copies the animator's state onto the canvas group again on each late update, so a value written
 * to those three fields elsewhere lasts only until the next one.
 */
#include "shell/ui/PanelStateLook.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

void PanelStateLook::LateUpdate() {
    auto* group = GetComponent<Engine::CanvasGroup>();
    const auto* animator = GetComponent<Engine::Animator>();
    if (!group || !animator) return;
    const bool shown = !animator->IsInState("Close");
    group->alpha = shown ? 1.0f : 0.0f;
    group->interactable = group->blocksRaycasts = shown;
}
