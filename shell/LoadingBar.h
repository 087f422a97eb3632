#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

// The loading screen's bar: a filled picture from 0 to 1. SetValue moves the
// fill at once or over 2 s of scaled time with the default easing; a new value
// stops a fill under way where it stands. Without a picture it does nothing.
class LoadingBar : public Engine::Component {
public:
    static constexpr float kFillSeconds = 2.0f;

    Engine::Ref<Engine::Image> m_image;

    void SetValue(float a_value, bool a_instant);
};
