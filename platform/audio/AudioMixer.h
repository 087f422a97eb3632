#pragma once

#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

// Mixes the playing voices into one output stream at a fixed rate. A voice
// plays one clip once or looped, at a volume, and can be paused; it ends by
// itself at the end of a clip played once. Not thread-safe: the device holds
// its lock around every call.
class AudioMixer {
public:
    using VoiceId = std::uint32_t;  // 0 is never a voice

    explicit AudioMixer(int outputRate) : outputRate_(outputRate > 0 ? outputRate : 1) {}

    // A volume in 0..1; NaN (a damaged stored volume) is silence.
    static float ClampVolume(float volume) { return std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f); }

    VoiceId Play(AudioClipPtr clip, float volume, bool loop);
    void Stop(VoiceId id);
    void SetPaused(VoiceId id, bool paused);
    void SetVolume(VoiceId id, float volume);
    // Started and not yet ended or stopped (a paused voice is active).
    bool IsActive(VoiceId id) const;
    bool IsPaused(VoiceId id) const;
    // Seconds into the voice's clip.
    double Position(VoiceId id) const;
    size_t ActiveCount() const { return voices_.size(); }
    int OutputRate() const { return outputRate_; }

    // Writes `frames` mono samples (overwriting `out`) and moves the voices on.
    void Render(float* out, size_t frames);
    // Moves the voices on as Render would, without producing samples.
    void Skip(size_t frames);
    void StopAll() { voices_.clear(); }

private:
    struct Voice {
        VoiceId id;
        AudioClipPtr clip;
        double position = 0;  // in clip samples
        double step = 1;      // clip samples per output sample
        float volume = 1;
        bool loop = false;
        bool paused = false;
    };
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    // Moves a voice by `frames`, adding its samples to `out` when given; false once it ended.
    static bool Advance(Voice& v, float* out, size_t frames);

    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    int outputRate_;
};

}  // namespace Engine
