#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A sound: mono float samples in -1..1 at its own sample rate. Clips are
// immutable and shared between the sources that play them. A clip read from
// a file is checked whole when read, but its samples are converted only when
// first asked for (from any thread), so clips that are never heard cost no
// conversion.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    AudioClip(AudioClip&&) noexcept;
    AudioClip& operator=(AudioClip&&) noexcept;
    ~AudioClip();

    const std::string& name() const { return name_; }
    int frequency() const { return sampleRate_; }
    size_t sampleCount() const { return count_; }
    // Seconds.
    float length() const;
    // sampleCount() samples.
    const std::vector<float>& samples() const;

    // A clip of silence of the given length (tests, placeholders).
    static std::shared_ptr<const AudioClip> Silence(std::string name, float seconds, int sampleRate = 22050);
    // Decodes RIFF/WAVE PCM (8 or 16 bit, any channel count, mixed down to
    // mono); nothing for anything else, with the reason in `error`.
    static std::optional<AudioClip> FromWav(std::string name, std::span<const std::uint8_t> bytes,
                                            std::string* error = nullptr);

private:
    struct Pcm;  // the file's sample data until converted
    std::string name_;
    int sampleRate_;
    size_t count_;
    std::unique_ptr<Pcm> pcm_;
    mutable std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Clips by id from the packaged "audio/" folder ("uiClick" reads
// audio/uiClick.wav), decoded once and cached. An id must be a plain name;
// a missing or undecodable file gives nothing and one warning.
class AudioClips {
public:
    static AudioClipPtr Get(std::string_view id);
    static void ClearCache();
};

}  // namespace Engine
