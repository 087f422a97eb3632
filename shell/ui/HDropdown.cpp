/*
 * Delays the base dropdown's click until a press animation has finished, then tells the updater
 * component on the same object, if there is one, that the tap was handled.
 */
#include "shell/ui/HDropdown.h"

#include "platform/anim/Tweens.h"
#include "platform/core/GameObject.h"
#include "shell/ui/TargetSpriteDropdownUpdater.h"

void HDropdown::OnSelect() {
    Engine::Dropdown::OnSelect();
    if (auto* u = GetComponent<TargetSpriteDropdownUpdater>()) u->Change();
}

void HDropdown::OnPointerClick(Engine::PointerEventData& e) {
    if (!IsInteractable()) return;
    // The event is copied because the callback runs after this call has returned, when the
    // caller's event may be gone. The lambda is mutable because the base handler takes a non-const
    // reference.
    Engine::PointerEventData copy = e;
    AnimationScale([this, copy]() mutable { Engine::Dropdown::OnPointerClick(copy); },
                   [this] {
                       if (auto* u = GetComponent<TargetSpriteDropdownUpdater>()) u->SetSelected();
                   });
}

void HDropdown::AnimationScale(std::function<void()> onEnd, std::function<void()> afterEnd) {
    using Engine::Ease;
    _sequence = Engine::Tweens::MakeSequence();
    auto down = Engine::Tweens::Scale(transform(), 0.8f, 0.28f);
    down->SetEase(Ease::OutQuart);
    auto up = Engine::Tweens::Scale(transform(), 1.f, 0.17f);
    up->SetEase(Ease::OutQuart);
    _sequence->Append(down).Append(up);
    _sequence->SetTarget(this, LifeCellOf());
    _sequence->OnComplete([onEnd = std::move(onEnd), afterEnd = std::move(afterEnd)] {
        if (onEnd) onEnd();
        if (afterEnd) afterEnd();
    });
}
