#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

#include <vector>

namespace WickerTools {

// A scene's clips for the sound manager, handed over when the scene starts:
// every clip grouped under its sound id, and the scene's music.
class SceneAudio : public Engine::Component {
public:
    std::vector<Engine::AudioClipPtr> allClips;
    Engine::AudioClipPtr bgMusic;
    bool setBGMusicOnStart = true;

    void Start() override;
};

}  // namespace WickerTools
