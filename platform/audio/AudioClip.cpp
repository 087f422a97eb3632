/*
 * Turns RIFF/WAVE bytes into mono float clips and keeps fetched clips in a map by id. A fetch
 * refuses ids that look like paths, reads the packaged file and walks its chunks, so a malformed
 * file is rejected at that point. Parsing keeps the raw frames and their count; the first request
 * for samples converts them to floats, once, even with several threads asking. Clips built
 * directly from floats have no raw part and skip that step.
 */
#include "platform/audio/AudioClip.h"

#include "platform/core/Log.h"
#include "platform/storage/Resources.h"

#include <map>
#include <mutex>

namespace Engine {
namespace {

// Builds the value from single bytes, lowest first, so neither the host's byte order nor alignment
// matters. The caller must already know that four bytes exist at `at`.
std::uint32_t U32(std::span<const std::uint8_t> b, size_t at) {
    return std::uint32_t(b[at]) | (std::uint32_t(b[at + 1]) << 8) | (std::uint32_t(b[at + 2]) << 16) |
           (std::uint32_t(b[at + 3]) << 24);
}
std::uint16_t U16(std::span<const std::uint8_t> b, size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// Lets a parse step record its reason and leave in one return statement; `error` may be null.
std::nullopt_t Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

// std::less<> lets find() take a string_view without building a string first.
std::map<std::string, AudioClipPtr, std::less<>>& Cache() {
    static std::map<std::string, AudioClipPtr, std::less<>> cache;
    return cache;
}

// The id becomes part of a file path, so separators and ".." are refused; that also rules out a
// name like "a..b".
bool IsPlainId(std::string_view id) {
    return !id.empty() && id.find_first_of("/\\") == std::string_view::npos && id.find("..") == std::string_view::npos;
}

}  // namespace

struct AudioClip::Pcm {
    std::vector<std::uint8_t> data;  // whole frames of `channels` samples of `bits`
    int channels = 1;
    int bits = 16;
    // A once_flag can't be moved, so it sits behind pcm_, which keeps the clip itself movable.
    std::once_flag converted;
};

// A rate below 1 becomes 1, so length() never divides by zero.
AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate > 0 ? sampleRate : 1),
      count_(samples.size()),
      samples_(std::move(samples)) {}

// Defaulted here, where Pcm is a complete type, because unique_ptr needs that to delete it.
AudioClip::AudioClip(AudioClip&&) noexcept = default;
AudioClip& AudioClip::operator=(AudioClip&&) noexcept = default;
AudioClip::~AudioClip() = default;

float AudioClip::length() const { return static_cast<float>(count_) / static_cast<float>(sampleRate_); }

const std::vector<float>& AudioClip::samples() const {
    if (!pcm_) return samples_;
    // Threads that arrive during the first conversion wait for it, then read the same finished
    // vector.
    std::call_once(pcm_->converted, [this] {
        const Pcm& pcm = *pcm_;
        const size_t sampleBytes = static_cast<size_t>(pcm.bits / 8);
        const size_t frameBytes = static_cast<size_t>(pcm.channels) * sampleBytes;
        const std::span<const std::uint8_t> data = pcm.data;
        std::vector<float> samples(count_);
        for (size_t f = 0; f < count_; ++f) {
            float sum = 0;
            for (int c = 0; c < pcm.channels; ++c) {
                const size_t at = f * frameBytes + static_cast<size_t>(c) * sampleBytes;
                // 8-bit samples are unsigned around 128, so 192 gives 0.5; 16-bit ones are signed,
                // so 16384 gives 0.5 and -32768 gives -1.
                sum += pcm.bits == 8 ? (static_cast<float>(data[at]) - 128.f) / 128.f
                                     : static_cast<float>(static_cast<std::int16_t>(U16(data, at))) / 32768.f;
            }
            samples[f] = sum / static_cast<float>(pcm.channels);
        }
        samples_ = std::move(samples);
        // Empties the bytes but leaves pcm_ set, so later calls still pass through the once flag.
        pcm_->data = {};
    });
    return samples_;
}

std::shared_ptr<const AudioClip> AudioClip::Silence(std::string name, float seconds, int sampleRate) {
    // Fractions of a sample are cut off; zero, negative or NaN seconds give an empty clip.
    const auto count = static_cast<size_t>(seconds > 0 ? seconds * static_cast<float>(sampleRate) : 0.f);
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, std::vector<float>(count, 0.f));
}

std::optional<AudioClip> AudioClip::FromWav(std::string name, std::span<const std::uint8_t> bytes, std::string* error) {
    if (bytes.size() < 12 || U32(bytes, 0) != 0x46464952u || U32(bytes, 8) != 0x45564157u)
        return Fail(error, "not a RIFF/WAVE file");
    int channels = 0, rate = 0, bits = 0;
    std::span<const std::uint8_t> data;
    bool haveFormat = false, haveData = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t id = U32(bytes, at);
        const std::uint32_t size = U32(bytes, at + 4);
        const size_t body = at + 8;
        // Compares with the bytes left instead of adding to `body`, so a huge size can't overflow
        // the sum.
        if (size > bytes.size() - body) return Fail(error, "chunk runs past the end of the file");
        if (id == 0x20746D66u) {  // "fmt "
            if (size < 16) return Fail(error, "format chunk too short");
            if (U16(bytes, body) != 1) return Fail(error, "only PCM is supported");
            channels = U16(bytes, body + 2);
            // A rate too large for int turns negative here and is refused by the range check
            // below.
            rate = static_cast<int>(U32(bytes, body + 4));
            bits = U16(bytes, body + 14);
            haveFormat = true;
        } else if (id == 0x61746164u) {  // "data"
            data = bytes.subspan(body, size);
            haveData = true;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 6.
        at = body + size + (size & 1);
    }
    if (!haveFormat || !haveData) return Fail(error, "missing format or data chunk");
    if (channels < 1 || rate < 1 || (bits != 8 && bits != 16)) return Fail(error, "unsupported sample format");
    const size_t frameBytes = static_cast<size_t>(channels) * static_cast<size_t>(bits / 8);
    // An incomplete last frame is dropped: 10 bytes of 16-bit stereo make 2 frames, and 8 bytes
    // are kept.
    const size_t frames = data.size() / frameBytes;
    AudioClip clip(std::move(name), rate, {});
    clip.count_ = frames;
    clip.pcm_ = std::make_unique<Pcm>();
    // Copied because `bytes` is only a view of the caller's memory.
    clip.pcm_->data.assign(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(frames * frameBytes));
    clip.pcm_->channels = channels;
    clip.pcm_->bits = bits;
    return clip;
}

AudioClipPtr AudioClips::Get(std::string_view id) {
    auto& cache = Cache();
    if (auto it = cache.find(id); it != cache.end()) return it->second;
    AudioClipPtr clip;
    if (!IsPlainId(id)) {
        Log::Warning("Audio: refused clip id \"" + std::string(id) + "\"");
    } else if (auto bytes = Resources::LoadBytes("audio/" + std::string(id) + ".wav"); !bytes) {
        Log::Warning("Audio: no clip \"" + std::string(id) + "\"");
    } else {
        std::string error;
        if (auto decoded = AudioClip::FromWav(std::string(id), *bytes, &error))
            clip = std::make_shared<const AudioClip>(std::move(*decoded));
        else
            Log::Warning("Audio: cannot decode clip \"" + std::string(id) + "\": " + error);
    }
    // Failures are stored as null too, so a bad id is read and warned about once until the cache
    // is cleared.
    cache.emplace(std::string(id), clip);
    return clip;
}

void AudioClips::ClearCache() { Cache().clear(); }

}  // namespace Engine
