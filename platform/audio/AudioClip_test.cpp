/*
 * Checks WAV decoding, the clip cache and the moment a damaged file is reported. Most inputs are
 * built in memory by Wav() and then damaged by cutting or patching bytes. The cache and the
 * resource root outlive a single test, so the tests that fetch by id clear the cache first, and
 * the one that redirects the root resets both at its end.
 */
#include "platform/audio/AudioClip.h"

#include "platform/core/Log.h"
#include "platform/storage/Resources.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Engine;

namespace {

void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Writes a 44-byte header for 16-bit PCM and then the samples, interleaved by channel.
std::vector<std::uint8_t> Wav(int channels, int rate, const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> b;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    Put32(b, 0x46464952u);
    // Counts what follows this field: 4 bytes of form type, 24 of format chunk and 8 of data chunk
    // header make 36, plus the samples.
    Put32(b, 36 + dataBytes);
    Put32(b, 0x45564157u);
    Put32(b, 0x20746D66u);
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, static_cast<std::uint16_t>(channels));
    Put32(b, static_cast<std::uint32_t>(rate));
    Put32(b, static_cast<std::uint32_t>(rate * channels * 2));
    Put16(b, static_cast<std::uint16_t>(channels * 2));
    Put16(b, 16);
    Put32(b, 0x61746164u);
    Put32(b, dataBytes);
    for (auto s : samples) Put16(b, static_cast<std::uint16_t>(s));
    return b;
}

TEST(AudioClipTest, StereoPcmIsMixedDownToMono) {
    // Four stereo frames: the first averages 0.5 and 0 to 0.25, the second stays at -1, and 4
    // frames at 100 Hz last 0.04 s.
    const auto bytes = Wav(2, 100, {16384, 0, -32768, -32768, 0, 0, 8192, 8192});
    std::string error;
    auto clip = AudioClip::FromWav("beep", bytes, &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name(), "beep");
    ASSERT_EQ(clip->sampleCount(), 4u);
    EXPECT_FLOAT_EQ(clip->samples()[0], 0.25f);
    EXPECT_FLOAT_EQ(clip->samples()[1], -1.f);
    EXPECT_FLOAT_EQ(clip->length(), 0.04f);
}

TEST(AudioClipTest, DamagedFilesAreRefusedWithoutReadingPastTheEnd) {
    auto good = Wav(1, 8000, {1, 2, 3, 4});
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // The cut file holds 5 data bytes while its header still claims 8.
    std::vector<Case> cases = {
        {"empty", {}},
        {"cut in the data chunk", {good.begin(), good.end() - 3}},
        {"not RIFF", {good.begin() + 4, good.end()}},
    };
    auto noFormat = good;
    // The parser steps over the unknown chunk, still finds the data, and fails after the loop
    // because no format was seen.
    noFormat[12] = 'X';  // the format chunk gets an unknown id
    cases.push_back({"no format chunk", noFormat});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(AudioClip::FromWav("x", c.bytes, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(AudioClipTest, PackagedClipsLoadByIdAndPathsAreRefused) {
    AudioClips::ClearCache();
    AudioClipPtr click = AudioClips::Get("uiClick");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->name(), "uiClick");
    EXPECT_GT(click->length(), 0.f);
    // Compares pointers, so a second decode with equal contents would fail here.
    EXPECT_EQ(AudioClips::Get("uiClick"), click);  // cached

    LogCapture log;
    EXPECT_FALSE(AudioClips::Get("../audio/uiClick"));
    EXPECT_FALSE(AudioClips::Get("no_such_clip"));
    // One warning for the refused path and one for the missing file.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 2);
}

// Samples are converted when first played, but a damaged file is still told
// when its clip is fetched, as the level loads, and gives no clip to play.
TEST(AudioClipTest, ADamagedPackagedFileIsReportedWhenFetchedNotWhenPlayed) {
    Testing::TempFolder folder("audio");
    std::filesystem::create_directories(folder.Path() / "audio");
    auto cut = Wav(1, 8000, {1, 2, 3, 4});
    cut.resize(cut.size() - 3);
    {
        // The stream is a temporary, so the file is flushed and closed when the statement ends,
        // before anything reads it.
        std::ofstream(folder.Path() / "audio" / "cut.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(cut.data()), static_cast<std::streamsize>(cut.size()));
        const auto good = Wav(1, 8000, {16384, -16384});
        std::ofstream(folder.Path() / "audio" / "good.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(good.data()), static_cast<std::streamsize>(good.size()));
    }
    Resources::SetRoot(folder.Path());
    // Cleared after the root changes, so no clip or failure remembered from the former root is
    // returned.
    AudioClips::ClearCache();
    LogCapture log;
    EXPECT_FALSE(AudioClips::Get("cut"));
    // samples() hasn't been called on anything yet, so the warning has to come from parsing.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Audio: cannot decode clip \"cut\": chunk runs past the end of the file"),
              1);
    AudioClipPtr good = AudioClips::Get("good");
    ASSERT_TRUE(good);
    EXPECT_FLOAT_EQ(good->length(), 2.f / 8000);
    EXPECT_EQ(good->samples(), (std::vector<float>{0.5f, -0.5f}));
    // Equal addresses show that both fetches share one clip and one converted vector.
    EXPECT_EQ(&good->samples(), &AudioClips::Get("good")->samples()) << "converted once";
    Resources::SetRoot({});
    AudioClips::ClearCache();
}

}  // namespace
