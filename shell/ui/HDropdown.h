#pragma once

#include "platform/anim/Tween.h"
#include "platform/ui/Dropdown.h"

#include <functional>

// The game's dropdown: a tap plays the press animation and opens the list
// when it ends; the selection notice and the tap keep the sprite of a
// TargetSpriteDropdownUpdater beside it in step. Ignores taps while not
// interactable.
class HDropdown : public Engine::Dropdown {
public:
    void OnSelect() override;
    void OnPointerClick(Engine::PointerEventData& e) override;
    // Scales to 0.8 and back, then runs the callbacks in order.
    void AnimationScale(std::function<void()> onEnd, std::function<void()> afterEnd);

    const Engine::SequencePtr& PressSequence() const { return _sequence; }

private:
    Engine::SequencePtr _sequence;
};
