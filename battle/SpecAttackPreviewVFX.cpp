/*
 * Runs the preview as a timed routine; the callback comes about 0.06 s after the state's length
 * (0.01 s early, then 0.07 s more), even without an animator.
 */
#include "battle/SpecAttackPreviewVFX.h"

#include <utility>

void SpecAttackPreviewVFX::Awake() {
    if (!_animator) _animator = GetComponent<Engine::Animator>();
}

void SpecAttackPreviewVFX::Play(const std::string& heroClassName, std::function<void()> callback) {
    StartCoroutine(Run("Preview" + heroClassName, std::move(callback)));
}

// Takes both arguments by value, because the routine outlives the call that started it.
Engine::Routine SpecAttackPreviewVFX::Run(std::string state, std::function<void()> callback) {
    float length = 0;
    if (Engine::Animator* animator = _animator.Get()) {
        animator->Play(state);
        length = animator->CurrentStateLength();
    }
    co_await Engine::WaitForSeconds{length - 0.01f};
    if (Engine::Animator* animator = _animator.Get()) animator->Play("None");
    co_await Engine::WaitForSeconds{0.07f};
    if (callback) callback();
}
