#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/TextLabel.h"

#include <string>

// The floating damage number; its authored rise-and-fade ends by calling Destroy.
class DamageText : public Engine::Component {
public:
    Engine::Ref<Engine::TextLabel> _text;

    void Set(const std::string& s) {
        if (_text) _text->SetText(s);
    }
    void Destroy() { Engine::Object::Destroy(&gameObject()); }
};
