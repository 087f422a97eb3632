/*
 * Holds the id of one main voice and a list of one-shot voices, and passes changes on to the audio
 * device. The main id is kept after its clip ends, so whether it still plays is asked of the
 * device.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioDevice.h"

#include <algorithm>

namespace Engine {

void AudioSource::SetVolume(float v) {
    volume_ = AudioMixer::ClampVolume(v);
    if (main_) AudioDevice::SetVolume(main_, volume_);
    DropEndedShots();
    // The stored scale lets a shot follow the source: volume 0.5 and scale 0.5 give 0.25.
    for (const Shot& s : shots_) AudioDevice::SetVolume(s.id, volume_ * s.scale);
}

void AudioSource::Play() {
    // Stops the earlier run so the clip doesn't overlap itself; one-shots play on.
    if (main_) AudioDevice::Stop(main_);
    main_ = 0;
    paused_ = false;
    if (clip) main_ = AudioDevice::Play(clip, volume_, loop);
}

void AudioSource::Stop() {
    if (main_) AudioDevice::Stop(main_);
    main_ = 0;
    paused_ = false;
    for (const Shot& s : shots_) AudioDevice::Stop(s.id);
    shots_.clear();
}

void AudioSource::Pause() {
    paused_ = true;
    if (main_) AudioDevice::SetPaused(main_, true);
    for (const Shot& s : shots_) AudioDevice::SetPaused(s.id, true);
}

void AudioSource::UnPause() {
    paused_ = false;
    if (main_) AudioDevice::SetPaused(main_, false);
    for (const Shot& s : shots_) AudioDevice::SetPaused(s.id, false);
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
    if (!oneShot) return;
    DropEndedShots();
    const float scale = std::max(volumeScale, 0.f);
    // An id of 0 means nothing was started, as with an empty clip, so no shot is recorded.
    if (const auto id = AudioDevice::Play(std::move(oneShot), volume_ * scale, false)) shots_.push_back({id, scale});
}

bool AudioSource::isPlaying() const { return main_ && !paused_ && AudioDevice::IsActive(main_); }

bool AudioSource::IsSounding() const {
    DropEndedShots();
    return (main_ && AudioDevice::IsActive(main_)) || !shots_.empty();
}

void AudioSource::DropEndedShots() const {
    std::erase_if(shots_, [](const Shot& s) { return !AudioDevice::IsActive(s.id); });
}

}  // namespace Engine
