/*
 * Steps the playing voices through their clips at the ratio of clip rate to output rate. Render
 * adds them into a zeroed buffer and clamps the sum, while Skip moves the same positions without
 * reading samples. Both remove the voices that Advance reports as ended, after which their ids
 * simply find nothing.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AudioMixer::VoiceId AudioMixer::Play(AudioClipPtr clip, float volume, bool loop) {
    // An empty clip gets no voice, since wrapping a loop by a length of zero would give NaN.
    if (!clip || clip->sampleCount() == 0) return 0;
    // A 22050 Hz clip on a 44100 Hz output steps by 0.5, so its samples are each used twice.
    Voice v{nextId_++,           clip, 0.0,  static_cast<double>(clip->frequency()) / outputRate_,
            ClampVolume(volume), loop, false};
    // Skips 0 when the counter wraps round.
    if (nextId_ == 0) nextId_ = 1;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
    for (const auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

void AudioMixer::Stop(VoiceId id) {
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void AudioMixer::SetPaused(VoiceId id, bool paused) {
    if (Voice* v = Find(id)) v->paused = paused;
}

void AudioMixer::SetVolume(VoiceId id, float volume) {
    if (Voice* v = Find(id)) v->volume = ClampVolume(volume);
}

bool AudioMixer::IsActive(VoiceId id) const { return Find(id) != nullptr; }

bool AudioMixer::IsPaused(VoiceId id) const {
    const Voice* v = Find(id);
    return v && v->paused;
}

double AudioMixer::Position(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? v->position / v->clip->frequency() : 0.0;
}

bool AudioMixer::Advance(Voice& v, float* out, size_t frames) {
    if (v.paused) return true;
    const double count = static_cast<double>(v.clip->sampleCount());
    if (!out) {  // skipping needs no samples, so a clip only skipped is never converted
        v.position += v.step * static_cast<double>(frames);
        if (v.position < count) return true;
        if (!v.loop) return false;
        // Keeps the overshoot: position 25.5 in a 10-sample clip resumes at 5.5.
        v.position = std::fmod(v.position, count);
        return true;
    }
    const auto& samples = v.clip->samples();
    for (size_t i = 0; i < frames; ++i) {
        if (v.position >= count) {
            if (!v.loop) return false;
            v.position = std::fmod(v.position, count);
        }
        out[i] += samples[static_cast<size_t>(v.position)] * v.volume;
        v.position += v.step;
    }
    // Reports the end together with the last sample, as skipping does, not one call later.
    return v.loop || v.position < count;
}

void AudioMixer::Render(float* out, size_t frames) {
    std::fill(out, out + frames, 0.f);
    std::erase_if(voices_, [&](Voice& v) { return !Advance(v, out, frames); });
    // Clamped after all voices are summed: two at 0.75 make 1.5 and come out as 1.
    for (size_t i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

void AudioMixer::Skip(size_t frames) {
    std::erase_if(voices_, [&](Voice& v) { return !Advance(v, nullptr, frames); });
}

}  // namespace Engine
