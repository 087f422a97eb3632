#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

// A unit's experience bar: the fill of one image.
class XpBar : public Engine::Component {
public:
    Engine::Ref<Engine::Image> _image;

    float Value() const { return _image ? _image->fillAmount() : 0.f; }
    void Set(float value) {
        if (Engine::Image* image = _image.Get()) image->SetFillAmount(value);
    }
};
