#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

namespace Engine {

// The sound output. The real device is SDL audio, whose callback thread pulls
// samples from the mixer; the silent device mixes nothing and moves the voices
// on by the engine's unscaled time, so headless runs and tests behave the
// same on every machine. Until Open(false) succeeds the device is silent.
// Every call below holds the audio thread off while it touches the mixer.
class AudioDevice {
public:
    static constexpr int kOutputRate = 44100;

    // The real device unless headless (or SDL_AUDIODRIVER=dummy); falls back
    // to the silent device, with a warning, when no device can be opened.
    // Returns true when the real device plays.
    static bool Open(bool headless);
    static void OpenSilent();
    static void Close();
    static bool IsSilent();

    static AudioMixer::VoiceId Play(AudioClipPtr clip, float volume, bool loop);
    static void Stop(AudioMixer::VoiceId id);
    static void SetPaused(AudioMixer::VoiceId id, bool paused);
    static void SetVolume(AudioMixer::VoiceId id, float volume);
    static bool IsActive(AudioMixer::VoiceId id);
    static bool IsPaused(AudioMixer::VoiceId id);
    static size_t ActiveCount();
};

}  // namespace Engine
