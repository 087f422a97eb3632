/*
 * Keeps the caption found in Awake and builds the grey one from that plain copy, so styling never
 * piles up. A missing button counts as not interactable.
 */
#include "shell/ui/ButtonStyleUpdater.h"

#include "shell/ui/HButton.h"

void ButtonStyleUpdater::Awake() {
    if (auto* l = _labelT.Get()) _label = l->text();
}

void ButtonStyleUpdater::Update() {
    const bool on = _button && _button->interactable();
    if (auto* img = _image.Get()) img->SetSprite(on ? _normal : _deselect);
    if (auto* l = _labelT.Get()) l->SetText(on ? _label : HButton::StyledCaption(_label, HFontStyle::GRAY, false));
}
