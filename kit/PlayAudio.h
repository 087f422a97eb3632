#pragma once

#include "kit/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace Engine {
class Button;
}

namespace WickerTools {

// Plays sound ids (a random clip of each) through the sound manager when its
// object is enabled, disabled or its button is clicked. With onScreenOnly the
// sound plays only while the object is on the main camera's screen.
class PlayAudio : public Engine::Component {
public:
    std::string onEnableSound;
    std::string onDisableSound;
    std::string onClickSound;
    Audio::ESFXType type = Audio::ESFXType::IN_GAME;
    bool onScreenOnly = false;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();
    void Play(const std::string& id);

    Engine::Ref<Engine::Button> m_button;
};

}  // namespace WickerTools
