#pragma once

#include "platform/core/Component.h"

// Greys the graphic on its object while switched on, and gives it back its
// colours when switched off. The graphic gets a material of its own the first
// time, so greying one copy of a template never greys another.
class GrayscaleEffect : public Engine::Component {
public:
    void OnEnable() override { Apply(1); }
    void OnDisable() override { Apply(0); }

private:
    void Apply(float amount);
    bool own_ = false;
};
