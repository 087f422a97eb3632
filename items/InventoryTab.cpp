/*
 * The setters record flags, and Update turns them into a state number, a sprite and a grey amount,
 * so a change shows at the next Update. A click sends the tab's type out through onClick and
 * leaves the selection to whoever listens.
 */
#include "items/InventoryTab.h"

#include "platform/core/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

std::string ToString(InventoryTabsType type) {
    using T = InventoryTabsType;
    static const Engine::EnumNames<InventoryTabsType> kNames{
        {T::MAIN, "MAIN"},
        {T::WEAPON, "WEAPON"},
        {T::ARMOR, "ARMOR"},
        {T::NECKLACE_SHIELD, "NECKLACE_SHIELD"},
        {T::NECKLACE_SWORD, "NECKLACE_SWORD"},
        {T::RINGS, "RINGS"},
        {T::POTIONS, "POTIONS"},
    };
    return kNames.Name(type);
}

void InventoryTab::Awake() { _state = 0; }

void InventoryTab::OnPointerClick(Engine::PointerEventData& /*e*/) {
    if (_interactable) onClick.Invoke(_type);
}

void InventoryTab::Update() {
    Engine::Image* img = _image.Get();
    Engine::Image* icon = _icon.Get();
    float gray = 0;
    if (_interactable) {
        _state = _isSelected ? 1 : 0;
        if (img) img->SetSprite(_isSelected ? _selected : _normal);
    } else {
        // The selected flag is left as it is, so a selected tab that becomes usable again returns
        // to state 1.
        _state = 2;
        if (img) img->SetSprite(_normal);
        gray = 1;
    }
    if (img) img->material()->SetFloat("_GrayscaleAmount", gray);
    if (icon) icon->material()->SetFloat("_GrayscaleAmount", gray);
}
