/*
 * Passes a click on as the tab's type and leaves its own look alone until UpdateStyle is called
 * from outside.
 */
#include "shell/ui/Tab.h"

#include "platform/core/GameObject.h"
#include "shell/ui/HelperFramework.h"

void Tab::Awake() {
    if (auto* l = _label.Get()) _textL = l->text();
}

void Tab::OnPointerClick(Engine::PointerEventData& /*e*/) { onClick.Invoke(_type); }

void Tab::UpdateStyle(bool isSelected) {
    if (auto* img = _image.Get()) img->SetSprite(isSelected ? _selected : _normal);
    HelperFramework::SetAlpha(_label.Get(), isSelected ? 1.f : 0.4f);
}
