/*
 * Plays named states on the cells' animators, either in one pass or through a coroutine that
 * spaces them out.
 */
#include "shell/ui/AnimationFurnace.h"

void AnimationFurnace::AnimCellsFlash() {
    for (auto& a : _animatorsCell)
        if (auto* anim = a.Get()) anim->Play("Flash");
}

void AnimationFurnace::AnimCellsShake() { StartCoroutine(Shake()); }

Engine::Routine AnimationFurnace::Shake() {
    for (size_t i = 0; i < _animatorsCell.size(); ++i) {
        if (auto* anim = _animatorsCell[i].Get()) anim->Play("Shake");
        // An empty slot also takes its 0.17 s.
        co_await Engine::WaitForSeconds{0.17f};
    }
}
