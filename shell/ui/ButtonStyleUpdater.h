#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"

#include <string>

// Restyles a button every frame: normal sprite and caption while
// interactable, the deselected sprite and a grey caption otherwise.
class ButtonStyleUpdater : public Engine::Component {
public:
    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::Image> _image;
    Engine::Sprite _normal;
    Engine::Sprite _deselect;
    std::string _label;
    Engine::Ref<Engine::TextLabel> _labelT;
    Engine::Ref<Engine::TextLabel> _labelPrice;

    void Awake() override;
    void Update() override;
};
