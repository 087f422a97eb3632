/*
 * Turns pointer and selection callbacks into the look of a control, and builds buttons and toggles
 * on top. The callbacks set flags, currentSelectionState ranks them into one state, and
 * ApplyTransition writes that state to the target graphic. LateUpdate applies it again, so a
 * change in a canvas group or in the interactable flag shows without a callback. Clicks act only
 * on an enabled, interactable control, and a toggle that turns on has its group turn the others
 * off.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

#include <algorithm>

namespace Engine {

bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        // Disabled groups have no say. A group that ignores its parents is still checked itself
        // before it ends the walk.
        if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->isActiveAndEnabled()) {
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) break;
        }
    }
    return true;
}

// The first match wins, so a disabled control hides every other state. A held control whose
// pointer has moved off is no longer Pressed and falls through to Selected if it has the
// selection.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (IsPressed()) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    if (auto* es = EventSystem::current()) es->SetSelectedGameObject(&gameObject());
}

void Selectable::Awake() {
    // A target set before Awake is kept.
    if (!target_.IsValid()) target_ = GetComponent<Graphic>();
}

void Selectable::LateUpdate() { ApplyTransition(); }

void Selectable::OnDisable() {
    // The flags are cleared before the look is applied, so the graphic is not left in its pressed
    // or highlighted state.
    isPointerDown_ = isPointerInside_ = hasSelection_ = false;
    ApplyTransition();
}

void Selectable::ApplyTransition() {
    Graphic* g = target_.Get();
    if (!g) return;
    const SelectionState s = currentSelectionState();
    if (transition == Transition::ColorTint) {
        switch (s) {
            case SelectionState::Normal:
                g->stateTint = colors.normalColor;
                break;
            case SelectionState::Highlighted:
                g->stateTint = colors.highlightedColor;
                break;
            case SelectionState::Pressed:
                g->stateTint = colors.pressedColor;
                break;
            case SelectionState::Selected:
                g->stateTint = colors.selectedColor;
                break;
            case SelectionState::Disabled:
                g->stateTint = colors.disabledColor;
                break;
        }
    } else if (transition == Transition::SpriteSwap) {
        auto* img = dynamic_cast<Image*>(g);
        if (!img) return;
        // The base sprite is taken once, before the first swap. Taking it again later could record
        // a swapped sprite as the base.
        if (!spriteCaptured_) {
            baseSprite_ = img->sprite();
            spriteCaptured_ = true;
        }
        const Sprite* swap = nullptr;
        switch (s) {
            case SelectionState::Highlighted:
                swap = &spriteState.highlightedSprite;
                break;
            case SelectionState::Pressed:
                swap = &spriteState.pressedSprite;
                break;
            case SelectionState::Selected:
                swap = &spriteState.selectedSprite;
                break;
            case SelectionState::Disabled:
                swap = &spriteState.disabledSprite;
                break;
            default:
                break;
        }
        // Normal, and any state whose own sprite is empty, goes back to the base sprite.
        img->SetSprite(swap && !swap->empty() ? *swap : baseSprite_);
    }
}

void Selectable::OnPointerDown(PointerEventData& /*e*/) {
    // The press is recorded even when the control is not interactable; the state ranking keeps it
    // from showing as long as that lasts.
    if (IsInteractable()) Select();
    isPointerDown_ = true;
    ApplyTransition();
}
void Selectable::OnPointerUp(PointerEventData& /*e*/) {
    isPointerDown_ = false;
    ApplyTransition();
}
void Selectable::OnPointerEnter(PointerEventData& /*e*/) {
    isPointerInside_ = true;
    ApplyTransition();
}
void Selectable::OnPointerExit(PointerEventData& /*e*/) {
    isPointerInside_ = false;
    ApplyTransition();
}

// ---- Button ---------------------------------------------------------------

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    Press();
}

// Repeats the checks here because scripts can call this without passing through a click.
void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

// ---- Toggle ---------------------------------------------------------------

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = g;
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    // Leaving the old group first keeps the toggle from being listed in two groups.
    if (auto* old = group_.Get()) old->Unregister(*this);
    group_ = group;
    if (group) {
        group->Register(*this);
        // A toggle that joins while on takes over, and the members that were on go off.
        if (isOn_) group->NotifyToggleOn(*this);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    ToggleGroup* g = group_.Get();
    // In a group that must keep one on, the last one on stays on.
    if (!on && g && !g->allowSwitchOff) {
        bool other = false;
        for (auto& t : g->toggles())
            if (t.Get() && t.Get() != this && t->isOn()) other = true;
        // Refused without an event: clicking the only toggle that is on leaves it on.
        if (!other) return;
    }
    // Must be set before the group is told. The others are then turned off through this same
    // method, and each may go off only because it finds this toggle already on.
    isOn_ = on;
    // The others raise their onValueChanged before this toggle raises its own.
    if (on && g) g->NotifyToggleOn(*this);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnDestroy() {
    if (auto* g = group_.Get()) g->Unregister(*this);
}

void ToggleGroup::Register(Toggle& t) {
    // Registering the same toggle twice keeps a single entry.
    if (std::none_of(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& r) { return r.Get() == &t; }))
        toggles_.emplace_back(&t);
}
void ToggleGroup::Unregister(Toggle& t) {
    // Also sweeps out references that are no longer valid.
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r.IsValid() || r.Get() == &t; });
}
void ToggleGroup::NotifyToggleOn(Toggle& on) {
    for (auto& r : toggles_)
        if (Toggle* t = r.Get(); t && t != &on && t->isOn()) t->SetIsOn(false);
}
bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& r) { return r.Get() && r->isOn(); });
}

}  // namespace Engine
