#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"

// Greys a forge button's image and icon while the button cannot be used.
class StateUpdaterButtonForgeItems : public Engine::Component {
public:
    Engine::Ref<Engine::Image> _image;
    Engine::Ref<Engine::Image> _icon;
    Engine::Ref<Engine::Button> _button;

    void Update() override;
};
