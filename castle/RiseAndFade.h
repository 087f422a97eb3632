#pragma once

#include "platform/core/Component.h"

// The authored motion of floating texts: from where the object was placed it
// rises `height` world units over `seconds`, its labels fading out over the
// last half; at the end a damage number destroys itself (DamageText::Destroy).
class RiseAndFade : public Engine::Component {
public:
    float height = 0.6f;
    float seconds = 0.8f;
    bool fade = true;

    void Start() override;
    void Update() override;

private:
    float elapsed_ = 0;
    float startY_ = 0;
};
