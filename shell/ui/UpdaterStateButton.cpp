/*
 * Remembers a button's normal sprites at creation, then reapplies the normal or disabled look on
 * every update.
 */
#include "shell/ui/UpdaterStateButton.h"

#include "platform/core/GameObject.h"
#include "shell/ui/HButton.h"

// The image references must be set before this runs; a linked image's sprite replaces whatever
// _normal held.
void UpdaterStateButton::Awake() {
    if (auto* img = _imageButton.Get()) _normal = img->sprite();
    _iconNormal = _icon ? _icon->sprite() : Engine::Sprite{};
    _button = GetComponent<Engine::Button>();
}

void UpdaterStateButton::Update() {
    // The custom flag replaces the button's state entirely; without it, a missing button counts as
    // unusable.
    const bool usable = _useCustomInteractable ? _isCustomInteractable : (_button && _button->interactable());
    if (usable) {
        if (auto* icon = _icon.Get()) icon->SetSprite(_iconNormal);
        if (auto* img = _imageButton.Get()) img->SetSprite(_normal);
        if (auto* l = _labelT.Get()) l->SetText(_label);
    } else {
        if (auto* icon = _icon.Get()) icon->SetSprite(_iconDisabled);
        if (auto* img = _imageButton.Get()) img->SetSprite(_disabled);
        if (auto* l = _labelT.Get()) l->SetText(HButton::StyledCaption(_label, HFontStyle::GRAY, false));
    }
}
