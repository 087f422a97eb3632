/*
 * Scales an element down on press and back on release or exit, with at most one tween at a time.
 * Each animation first kills the running tween and then hands the new one to Started, which keeps
 * it and clears the state when it ends. The rest scale in _startScale is the base of every target,
 * so quick repeated presses do not add up.
 */
#include "kit_extras/UIButtonAnimation.h"

#include "platform/anim/Tweens.h"
#include "platform/core/GameObject.h"

#include <cmath>

namespace WickerTools {

namespace {
constexpr float kExitReturnTime = 0.1f;
// Shares of releaseDurationSec that add up to 1: with 0.3 s, 0.18 s out and 0.12 s back.
constexpr float kSpringOut = 0.6f;
constexpr float kSpringBack = 0.4f;
}  // namespace

void UIButtonAnimation::Awake() {
    if (!transformToScale) transformToScale = &transform();
    // Without an explicit start scale the current one is taken as rest, so the element should be
    // at its normal size when this runs.
    _startScale = bSetStartScale ? startScale : transformToScale->localScale();
}

void UIButtonAnimation::KillTween() {
    if (_currentTween) _currentTween->Kill();
    _currentTween.reset();
    _isTweeningInProgress = false;
}

void UIButtonAnimation::OnTweenerComplete(bool, bool) {
    _currentTween.reset();
    _isTweeningInProgress = false;
}

void UIButtonAnimation::Started(Engine::TweenPtr tween) {
    _currentTween = std::move(tween);
    _isTweeningInProgress = true;
    // The callback holds a Ref instead of this, so a completion after the component is gone does
    // nothing.
    Engine::Ref<UIButtonAnimation> self(this);
    _currentTween->OnComplete([self] {
        if (UIButtonAnimation* b = self.Get()) b->OnTweenerComplete(false, false);
    });
}

void UIButtonAnimation::OnPointerDown(Engine::PointerEventData&) {
    _isDown = true;
    PointerDown();
}

void UIButtonAnimation::PointerDown() { RunDownAnimation(_startScale * pressScalePerc); }

void UIButtonAnimation::RunDownAnimation(Engine::Vector3 scale) {
    KillTween();
    auto t = Engine::Tweens::Scale(*transformToScale, scale, pressDurationSec);
    t->SetUpdate(true);
    Started(t);
}

void UIButtonAnimation::OnPointerUp(Engine::PointerEventData&) {
    // A release counts only after a press that an exit has not already ended.
    if (!_isDown) return;
    _isDown = false;
    PointerUp();
}

void UIButtonAnimation::PointerUp() { RunUpAnimation(isScaleUp, _startScale); }

void UIButtonAnimation::RunUpAnimation(bool isScaleUpParam, Engine::Vector3 scale) {
    KillTween();
    if (!isScaleUpParam) {
        auto t = Engine::Tweens::Scale(*transformToScale, scale, releaseDurationSec);
        t->SetUpdate(true);
        Started(t);
        return;
    }
    auto seq = Engine::Tweens::MakeSequence();
    seq->Append(Engine::Tweens::Scale(*transformToScale, scale * releaseScalePerc, releaseDurationSec * kSpringOut));
    seq->Append(Engine::Tweens::Scale(*transformToScale, scale, releaseDurationSec * kSpringBack));
    seq->SetUpdate(true);
    Started(seq);
}

void UIButtonAnimation::OnPointerExit(Engine::PointerEventData& e) {
    // A drag out keeps _isDown set, so the element stays small until the release plays its
    // animation.
    if (e.dragging || !_isDown) return;
    const Engine::Vector3 now = transformToScale->localScale();
    if (std::fabs(now.x - _startScale.x) < 0.00001f && std::fabs(now.y - _startScale.y) < 0.00001f) return;
    _isDown = false;
    KillTween();
    Started(Engine::Tweens::Scale(*transformToScale, _startScale, kExitReturnTime));
}

}  // namespace WickerTools
