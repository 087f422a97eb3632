#include "items/InventoryTab.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

std::string ToString(InventoryTabsType type) {
    switch (type) {
        case InventoryTabsType::MAIN:
            return "MAIN";
        case InventoryTabsType::WEAPON:
            return "WEAPON";
        case InventoryTabsType::ARMOR:
            return "ARMOR";
        case InventoryTabsType::NECKLACE_SHIELD:
            return "NECKLACE_SHIELD";
        case InventoryTabsType::NECKLACE_SWORD:
            return "NECKLACE_SWORD";
        case InventoryTabsType::RINGS:
            return "RINGS";
        case InventoryTabsType::POTIONS:
            return "POTIONS";
    }
    return std::to_string(static_cast<int>(type));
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
        _state = 2;
        if (img) img->SetSprite(_normal);
        gray = 1;
    }
    if (img) img->material()->SetFloat("_GrayscaleAmount", gray);
    if (icon) icon->material()->SetFloat("_GrayscaleAmount", gray);
}
