#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"

#include <string>

// Restyles a plain button every frame from its interactable flag (or a
// custom flag): sprites of the button and its icon, and a grey caption while
// it cannot be used.
class UpdaterStateButton : public Engine::Component {
public:
    Engine::Sprite _normal;
    Engine::Sprite _iconNormal;
    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::Image> _imageButton;
    Engine::Sprite _disabled;
    Engine::Ref<Engine::Image> _icon;
    Engine::Sprite _iconDisabled;
    Engine::Ref<Engine::TextLabel> _labelT;
    std::string _label;
    bool _useCustomInteractable = false;
    bool _isCustomInteractable = false;

    bool IsCustomInteractable() const { return _isCustomInteractable; }
    void SetIsCustomInteractable(bool on) { _isCustomInteractable = on; }

    void Awake() override;
    void Update() override;
};
