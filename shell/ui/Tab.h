#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/TextLabel.h"

#include <string>
#include <vector>

enum class TabsType { LEVEL_UP = 0, EQUIP = 1 };

// One tab of the two-tab bar of the hero windows; a click raises onClick
// with its type.
class Tab : public Engine::Component, public Engine::IPointerClickHandler {
public:
    Engine::Ref<Engine::Image> _image;
    Engine::Sprite _normal;
    Engine::Sprite _selected;
    Engine::Ref<Engine::TextLabel> _label;
    TabsType _type = TabsType::LEVEL_UP;
    Engine::Event<TabsType> onClick;

    TabsType Type() const { return _type; }
    // Selected: the selected sprite and a fully opaque label; else the
    // normal sprite and the label at 40 %.
    void UpdateStyle(bool isSelected);

    void Awake() override;
    void OnPointerClick(Engine::PointerEventData& e) override;

private:
    std::string _textL;
};
