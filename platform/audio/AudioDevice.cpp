/*
 * Connects one process-wide mixer to an SDL device, or to a silent clock when none is open. With a
 * device, SDL's audio thread calls Callback, which renders mono and copies it to the output
 * channels. Without one, a voice call first skips the mixer ahead by the unscaled time passed
 * since the last catch-up. Voice calls reach the mixer through Guard, which does the locking or
 * the catching up.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace Engine {
namespace {

struct DeviceState {
    AudioMixer mixer{AudioDevice::kOutputRate};
    SDL_AudioDeviceID device = 0;  // 0: silent
    bool sdlAudioInit = false;
    int channels = 1;
    std::vector<float> mono;
    double silentClock = -1;  // unscaled time the silent device has reached
};

DeviceState& S() {
    static DeviceState s;
    return s;
}

// `len` is in bytes: 8192 bytes of stereo floats are 1024 frames. SDL holds the device lock around
// the callback, so the mixer is used here without a Guard.
void Callback(void*, Uint8* stream, int len) {
    DeviceState& s = S();
    const size_t frames = static_cast<size_t>(len) / (sizeof(float) * static_cast<size_t>(s.channels));
    // The buffer only grows, so later callbacks of the same size reuse it.
    if (s.mono.size() < frames) s.mono.resize(frames);
    s.mixer.Render(s.mono.data(), frames);
    auto* out = reinterpret_cast<float*>(stream);
    for (size_t f = 0; f < frames; ++f)
        for (int c = 0; c < s.channels; ++c)
            out[f * static_cast<size_t>(s.channels) + static_cast<size_t>(c)] = s.mono[f];
}

// Brings the silent device up to the engine's unscaled time.
void PumpSilent(DeviceState& s) {
    if (s.device != 0 || !Runtime::HasCurrent()) return;
    const double now = Time::UnscaledTime();
    // Just sets the starting point; time before it is not charged to the voices.
    if (s.silentClock < 0 || now < s.silentClock) {  // first use, or a new runtime
        s.silentClock = now;
        return;
    }
    const auto frames = static_cast<size_t>((now - s.silentClock) * AudioDevice::kOutputRate);
    if (frames == 0) return;
    s.mixer.Skip(frames);
    // Moves on by the whole frames skipped, not up to `now`, so the remainder carries over: of 2.2
    // frames, 2 are skipped and 0.2 counts next time. Otherwise many short steps would make the
    // voices lag.
    s.silentClock += static_cast<double>(frames) / AudioDevice::kOutputRate;
}

// Holds the audio thread off (real device) or catches the silent device up.
class Guard {
public:
    Guard() : s_(S()) {
        if (s_.device != 0)
            SDL_LockAudioDevice(s_.device);
        else
            PumpSilent(s_);
    }
    ~Guard() {
        // Must name the device that the constructor locked, so the device can't be opened or
        // closed while a Guard lives.
        if (s_.device != 0) SDL_UnlockAudioDevice(s_.device);
    }
    // A copy would unlock the device a second time.
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    AudioMixer& mixer() { return s_.mixer; }

private:
    DeviceState& s_;
};

}  // namespace

bool AudioDevice::Open(bool headless) {
    // Opening starts from no device and no voices, also when it then returns false.
    Close();
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (headless || (driver && std::strcmp(driver, "dummy") == 0)) return false;
    DeviceState& s = S();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silently");
        return false;
    }
    s.sdlAudioInit = true;
    SDL_AudioSpec want{};
    want.freq = kOutputRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Callback;
    SDL_AudioSpec have{};
    // Only the channel count may differ from the request; SDL converts the rest, so the callback
    // can rely on floats at kOutputRate.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (id == 0) {
        Log::Warning(std::string("Audio: cannot open the sound device (") + SDL_GetError() + "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.sdlAudioInit = false;
        return false;
    }
    // Set before playback is unpaused, because the callback reads it.
    s.channels = have.channels > 0 ? have.channels : 1;
    s.device = id;
    SDL_PauseAudioDevice(id, 0);
    return true;
}

void AudioDevice::OpenSilent() { Close(); }

void AudioDevice::Close() {
    DeviceState& s = S();
    // Closing the device ends its callbacks, so the voices can be cleared below without a lock.
    if (s.device != 0) {
        SDL_CloseAudioDevice(s.device);
        s.device = 0;
    }
    if (s.sdlAudioInit) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.sdlAudioInit = false;
    }
    s.mixer.StopAll();
    s.silentClock = -1;
}

bool AudioDevice::IsSilent() { return S().device == 0; }

AudioMixer::VoiceId AudioDevice::Play(AudioClipPtr clip, float volume, bool loop) {
    // A heard clip's samples are converted here rather than in the audio thread's callback.
    if (clip && !IsSilent()) (void)clip->samples();
    // Catching up before the voice is added keeps earlier silent time from being charged to the
    // new voice.
    Guard g;
    return g.mixer().Play(std::move(clip), volume, loop);
}
void AudioDevice::Stop(AudioMixer::VoiceId id) {
    Guard g;
    g.mixer().Stop(id);
}
void AudioDevice::SetPaused(AudioMixer::VoiceId id, bool paused) {
    Guard g;
    g.mixer().SetPaused(id, paused);
}
void AudioDevice::SetVolume(AudioMixer::VoiceId id, float volume) {
    Guard g;
    g.mixer().SetVolume(id, volume);
}
bool AudioDevice::IsActive(AudioMixer::VoiceId id) {
    // On the silent device even a query moves time on, so a voice that has run out by now is gone
    // before the lookup.
    Guard g;
    return g.mixer().IsActive(id);
}
bool AudioDevice::IsPaused(AudioMixer::VoiceId id) {
    Guard g;
    return g.mixer().IsPaused(id);
}
size_t AudioDevice::ActiveCount() {
    Guard g;
    return g.mixer().ActiveCount();
}

}  // namespace Engine
