#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace Engine {

// A sound channel on a scene object: one assigned clip played, paused and
// stopped, plus any number of one-shots laid over it at a volume scale. The
// source's volume applies to everything it plays. Disabling or destroying the
// source stops its sounds.
class AudioSource : public Component {
public:
    AudioClipPtr clip;
    bool loop = false;

    float volume() const { return volume_; }
    void SetVolume(float v);

    // Plays the assigned clip from its start (nothing without a clip).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1.f);
    // The assigned clip is playing and not paused.
    bool isPlaying() const;
    // Any sound of this source, one-shots included, is still sounding or paused.
    bool IsSounding() const;

    std::string clipName() const { return clip ? clip->name() : std::string(); }
    float clipLength() const { return clip ? clip->length() : 0.f; }

    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    struct Shot {
        AudioMixer::VoiceId id;
        float scale;
    };
    void DropEndedShots() const;

    float volume_ = 1.f;
    AudioMixer::VoiceId main_ = 0;
    bool paused_ = false;
    mutable std::vector<Shot> shots_;
};

}  // namespace Engine
