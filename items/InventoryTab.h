#pragma once

#include "items/ItemGroup.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"

#include <string>
#include <vector>

enum class InventoryTabsType {
    MAIN = 0,
    WEAPON = 1,
    ARMOR = 2,
    NECKLACE_SHIELD = 3,
    NECKLACE_SWORD = 4,
    RINGS = 5,
    POTIONS = 6
};

// The value's name; the number for a value without one.
std::string ToString(InventoryTabsType type);

// One tab of the inventory's item-category bar. While usable it shows the
// selected or normal sprite in colour; while not usable, the normal sprite in
// grey, and clicks are ignored.
class InventoryTab : public Engine::Component, public Engine::IPointerClickHandler {
public:
    Engine::Ref<Engine::Image> _image;
    Engine::Sprite _normal;
    Engine::Sprite _selected;
    Engine::Ref<Engine::Image> _icon;
    InventoryTabsType _type = InventoryTabsType::MAIN;
    bool _interactable = true;
    Engine::Event<InventoryTabsType> onClick;

    InventoryTabsType Type() const { return _type; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    bool Selected() const { return _isSelected; }
    void SetSelected(bool on) { _isSelected = on; }
    // 0 normal, 1 selected, 2 not usable.
    int StateValue() const { return _state; }

    void Awake() override;
    void Update() override;
    void OnPointerClick(Engine::PointerEventData& e) override;

private:
    bool _isSelected = false;
    int _state = 0;
};
