/*
 * Runs sources on the silent device, where sound moves with the runtime's unscaled time, so
 * stepping the runtime stands for listening. The fixture opens that device, loads an empty scene
 * and adds one source to a new object. The last test drives a mixer directly and needs neither.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioDevice.h"
#include "platform/core/Runtime.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using namespace Engine;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Also drops voices and the silent clock left by an earlier test, which the voice counts
        // below depend on.
        AudioDevice::OpenSilent();
        rt.RegisterScene("S", [](Scene&) {});
        rt.LoadSceneNow("S");
        source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    }
    void Run(float seconds) {
        // The small margin absorbs rounding in the summed steps, so 0.4 s takes 8 steps and not 9.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) rt.Step(0.05f);
    }
    Runtime rt;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, AClipPlaysForItsLengthInUnscaledTime) {
    source->clip = AudioClip::Silence("half", 0.5f);
    Time::SetTimeScale(0);  // sound runs on while the game is paused
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // 0.4 s stops short of the half-second clip's end; the further 0.2 s passes it.
    Run(0.4f);
    EXPECT_TRUE(source->isPlaying());
    Run(0.2f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndLoopNeverEnds) {
    source->clip = AudioClip::Silence("half", 0.5f);
    source->Play();
    Run(0.3f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // The pause lasts twice the clip's length, so a voice that kept moving would have ended.
    // Afterwards 0.3 + 0.3 s exceeds 0.5 s.
    Run(1.0f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    Run(0.3f);
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->Play();
    // Four times the clip's length, so the loop has had to wrap.
    Run(2.0f);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlayAndStopWithTheSource) {
    source->clip = AudioClip::Silence("music", 5.f);
    source->PlayOneShot(AudioClip::Silence("hit", 1.f), 0.5f);
    EXPECT_FALSE(source->isPlaying());  // one-shots are not the assigned clip
    EXPECT_TRUE(source->IsSounding());
    source->Play();
    source->PlayOneShot(AudioClip::Silence("hit", 1.f));
    // The main voice and both one-shots.
    EXPECT_EQ(AudioDevice::ActiveCount(), 3u);
    // Deactivating the object has to reach OnDisable, which stops all three voices. The clip stays
    // assigned, so its name and length can still be read.
    source->gameObject().SetActive(false);
    EXPECT_EQ(AudioDevice::ActiveCount(), 0u);
    EXPECT_EQ(source->clipName(), "music");
    EXPECT_FLOAT_EQ(source->clipLength(), 5.f);
}

TEST_F(AudioSourceTest, VolumeIsClampedAndPlayingWithoutAClipDoesNothing) {
    source->SetVolume(1.5f);
    EXPECT_EQ(source->volume(), 1.f);
    source->SetVolume(-1.f);
    EXPECT_EQ(source->volume(), 0.f);
    source->SetVolume(std::numeric_limits<float>::quiet_NaN());  // a damaged stored volume
    EXPECT_EQ(source->volume(), 0.f);
    // No clip was assigned in this test, so no voice starts.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(AudioDevice::ActiveCount(), 0u);
}

// One NaN arrives through SetVolume and the other through Play. Both voices must add 0, leaving
// the single full-volume tone at 0.5; an unhandled NaN would spread through the whole sum.
TEST(AudioMixerTest, ANaNVolumeMixesAsSilence) {
    AudioMixer mixer(100);
    auto tone = std::make_shared<const AudioClip>("tone", 100, std::vector<float>(10, 0.5f));
    mixer.Play(tone, 1.f, false);
    const AudioMixer::VoiceId broken = mixer.Play(tone, 1.f, false);
    mixer.SetVolume(broken, std::numeric_limits<float>::quiet_NaN());
    mixer.Play(tone, std::numeric_limits<float>::quiet_NaN(), false);
    float out[4];
    mixer.Render(out, 4);
    for (float sample : out) EXPECT_EQ(sample, 0.5f);
}

}  // namespace
