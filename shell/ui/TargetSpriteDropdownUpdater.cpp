/*
 * Swaps the target image between two sprites. A value change restores the normal one through the
 * subscription that Start makes and OnDestroy drops; SetSelected and Change act when called
 * directly.
 */
#include "shell/ui/TargetSpriteDropdownUpdater.h"

#include "shell/ui/HDropdown.h"

void TargetSpriteDropdownUpdater::Start() {
    _dropdown = GetComponent<HDropdown>();
    if (auto* d = _dropdown.Get())
        d->onValueChanged += Engine::Delegate<int>(this, &TargetSpriteDropdownUpdater::ValueChange);
}

void TargetSpriteDropdownUpdater::OnDestroy() {
    if (auto* d = _dropdown.Get())
        d->onValueChanged -= Engine::Delegate<int>(this, &TargetSpriteDropdownUpdater::ValueChange);
}

void TargetSpriteDropdownUpdater::SetSelected() {
    if (auto* img = _targetImage.Get()) img->SetSprite(_select);
}

void TargetSpriteDropdownUpdater::SetNormal() {
    _isChangeValue = true;
    if (auto* img = _targetImage.Get()) img->SetSprite(_normal);
}

void TargetSpriteDropdownUpdater::ValueChange(int /*index*/) { SetNormal(); }

void TargetSpriteDropdownUpdater::Change() {
    if (auto* img = _targetImage.Get()) {
        // After ValueChange the sprite is already _normal and the flag is set, so the next Change
        // leaves it alone and only clears the flag. Without the flag it would flip back to
        // _select.
        if (img->sprite() == _normal && !_isChangeValue)
            img->SetSprite(_select);
        else if (img->sprite() == _select)
            img->SetSprite(_normal);
    }
    _isChangeValue = false;
}
