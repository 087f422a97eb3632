/*
 * Runs the sound manager on a silent audio device, with a preference store and a scene built from
 * the fixture's own fields. A test that needs another delay or clip list changes those fields
 * before Load, because the scene callback copies them; afterwards sfx, ui and music point at the
 * sources to inspect. Run then advances time in 0.05 s frames so that repeat delays, fades and
 * coroutines progress. The last tests drive PlayAudio, which plays ids when its object is enabled,
 * clicked or disabled.
 */
#include "kit/Audio.h"

#include "kit/ExtensionMethods.h"
#include "kit/PlayAudio.h"
#include "kit/SceneAudio.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Selectable.h"

#include <gtest/gtest.h>

using namespace WickerTools;
using Engine::AudioClip;
using Engine::AudioClipPtr;
using Engine::AudioSource;
using Engine::GameObject;
using Engine::PlayerPrefs;
using Type = Audio::ESFXType;

namespace {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::AudioDevice::OpenSilent();
        // A private store keeps volumes set by one test from reaching the next; TearDown puts the
        // previous one back before this one is destroyed.
        previous = PlayerPrefs::Install(&store);
        rt.RegisterScene("Level", [this](Engine::Scene&) {
            auto* go = GameObject::Create("Audio");
            sfx = go->AddComponent<AudioSource>();
            ui = go->AddComponent<AudioSource>();
            music = go->AddComponent<AudioSource>();
            auto* audio = go->AddComponent<Audio>();
            // The sources are assigned after AddComponent and Init still finds them, as the
            // stored-volume test shows, so the component wakes only after this assignment.
            audio->m_sfxSource = sfx;
            audio->m_uiSource = ui;
            audio->m_musicSource = music;
            audio->m_globalSoundDelay = delay;
            auto* scene = GameObject::Create("SceneAudio")->AddComponent<SceneAudio>();
            scene->allClips = clips;
            scene->bgMusic = theme;
            scene->setBGMusicOnStart = false;
        });
    }
    void TearDown() override { PlayerPrefs::Install(previous); }

    void Load() {
        rt.LoadSceneNow("Level");
        rt.Step(0.01f);  // SceneAudio hands its clips over when it starts
    }
    void Run(float seconds) {
        // The small margin stops float rounding from adding a frame: Run(0.1f) makes exactly two
        // steps.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) rt.Step(0.05f);
    }
    static AudioClipPtr Clip(std::string name, float seconds = 0.3f) {
        return AudioClip::Silence(std::move(name), seconds);
    }

    Engine::Runtime rt;
    Engine::PrefStore store;
    Engine::PrefStore* previous = nullptr;
    AudioSource *sfx = nullptr, *ui = nullptr, *music = nullptr;
    float delay = 0.1f;
    AudioClipPtr theme = Clip("theme", 10.f);
    // Covers the id rules: three names that give "hit", one whose id starts with an underscore,
    // one without the prefix and a null entry.
    std::vector<AudioClipPtr> clips{Clip("S_hit_1"), Clip("S_hit_2"),  Clip("S_hit"), Clip("S_boom_big"),
                                    Clip("S__odd"),  Clip("ambience"), nullptr};
};

TEST_F(AudioTest, ClipsAreGroupedBySoundId) {
    Engine::LogCapture log;
    Load();
    EXPECT_EQ(Audio::ClipsOf("hit").size(), 3u);
    EXPECT_EQ(Audio::ClipsOf("boom").size(), 1u);
    EXPECT_EQ(Audio::ClipsOf("_odd").size(), 1u);
    EXPECT_EQ(log.Count("SceneAudio has a null audio file!"), 1);  // "ambience"
    // The scene's music is put on the source even with the start flag off; only playing is held
    // back.
    EXPECT_EQ(music->clip, theme);
    EXPECT_FALSE(music->isPlaying());

    struct Case {
        const char* name;
        std::optional<std::string> id;
    };
    // In "S__x_y" the first underscore after the prefix is at position 0, so nothing is cut, not
    // even at the later one. "S_" has nothing left after the prefix and gives no id.
    for (const Case& c :
         {Case{"S_hit_1", "hit"}, Case{"S_hit", "hit"}, Case{"S__x_y", "_x_y"}, Case{"hit", {}}, Case{"S_", {}}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Audio::SoundIdOf(c.name), c.id);
    }
}

TEST_F(AudioTest, RepeatGuardRunsOnUnscaledTimeAndOnlySuccessRestartsIt) {
    Load();
    // Stops scaled time, so a repeat delay measured on it would never run out.
    Engine::Time::SetTimeScale(0);
    EXPECT_FALSE(Audio::PlaySound("hit", 5, Type::IN_GAME));  // bad index: no play, no guard
    EXPECT_TRUE(Audio::PlaySound("hit", 0, Type::IN_GAME));
    EXPECT_TRUE(sfx->IsSounding());
    Run(0.05f);
    // Only 0.05 s of the 0.1 s delay has passed, and a different index of the same id is refused
    // as well.
    EXPECT_FALSE(Audio::PlaySound("hit", 1, Type::IN_GAME));
    EXPECT_TRUE(Audio::PlaySound("boom", -1, Type::UI));  // the guard is per id
    EXPECT_TRUE(ui->IsSounding());
    Run(0.1f);
    // 0.15 s after the accepted play. Had the refusal at 0.05 s restarted the delay, it would
    // still hold here.
    EXPECT_TRUE(Audio::PlaySound("hit", -1, Type::IN_GAME));
    EXPECT_FALSE(Audio::PlaySound("nothing", -1, Type::IN_GAME));
}

TEST_F(AudioTest, WithoutAGlobalDelayTheClipLengthGuards) {
    // Set before Load, which copies it into the manager; at 0 the 2 s clip length takes over, so
    // 1.9 s is refused and 2.1 s is accepted.
    delay = 0;
    clips = {Clip("S_horn", 2.f)};
    Load();
    EXPECT_TRUE(Audio::PlaySound("horn", 0, Type::IN_GAME));
    Run(1.9f);
    EXPECT_FALSE(Audio::PlaySound("horn", 0, Type::IN_GAME));
    Run(0.2f);
    EXPECT_TRUE(Audio::PlaySound("horn", 0, Type::IN_GAME));
}

TEST_F(AudioTest, MutedEffectsNeverPlayAndNoManagerMeansNoSound) {
    EXPECT_FALSE(Audio::PlaySound("hit", 0, Type::IN_GAME));
    // The call before must not have created a manager as a side effect.
    EXPECT_FALSE(Audio::Exist());
    Load();
    Audio::SetSFXVolume(0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Audio::PlaySound("hit", -1, Type::IN_GAME));
        // Waiting 0.2 s outlasts the 0.1 s repeat delay, leaving the mute as the reason for each
        // refusal.
        Run(0.2f);
    }
}

TEST_F(AudioTest, MutingTwiceKeepsTheLastAudibleVolume) {
    Load();
    Audio::SetSFXVolume(0.7f);
    Audio::ToggleSFXMute(true);
    // The second mute finds volume 0 and must leave the remembered 0.7 alone, or unmuting would
    // restore silence.
    Audio::ToggleSFXMute(true);
    EXPECT_EQ(Audio::SFXVolume(), 0.f);
    EXPECT_EQ(sfx->volume(), 0.f);
    Audio::ToggleSFXMute(false);
    EXPECT_FLOAT_EQ(Audio::SFXVolume(), 0.7f);
    EXPECT_FLOAT_EQ(sfx->volume(), 0.7f);

    Audio::SetMusicVolume(0.4f);
    Audio::ToggleMusicMute(true);
    Audio::ToggleMusicMute(true);
    Audio::ToggleMusicMute(false);
    EXPECT_FLOAT_EQ(Audio::BGMusicVolume(), 0.4f);
    // Reading by the literal key also pins the name under which the volume is saved.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("LastActiveBGVolume"), 0.4f);
}

TEST_F(AudioTest, TemporaryDisableRestoresTheStoredVolumes) {
    // Stored before Load so that Init finds these values and not the default of 1.
    PlayerPrefs::SetFloat("SOUND_VOLUME", 0.6f);
    PlayerPrefs::SetFloat("BG_MUSIC_VOLUME", 0.3f);
    Load();
    EXPECT_FLOAT_EQ(sfx->volume(), 0.6f);  // applied when the manager starts
    EXPECT_FLOAT_EQ(music->volume(), 0.3f);
    Audio::TemporaryDisableSounds(true);
    EXPECT_EQ(sfx->volume(), 0.f);
    EXPECT_EQ(music->volume(), 0.f);
    Audio::TemporaryDisableSounds(false);
    EXPECT_FLOAT_EQ(sfx->volume(), 0.6f);
    EXPECT_FLOAT_EQ(music->volume(), 0.3f);
    // The preference was never changed, which is what made the restore possible.
    EXPECT_FLOAT_EQ(Audio::SFXVolume(), 0.6f);
}

TEST_F(AudioTest, MusicVolumeStartsButNeverStopsTheMusic) {
    Load();
    // Load leaves the music stopped, so it is this call that starts it.
    Audio::SetMusicVolume(0.5f);
    EXPECT_TRUE(music->isPlaying());
    Audio::SetMusicVolume(0);
    EXPECT_TRUE(music->isPlaying());
    Audio::PlayBGMusic(false);
    EXPECT_FALSE(music->isPlaying());
    Audio::PlayBGMusic(true);  // music volume 0: stays off
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioTest, SwitchingMusicFadesOutAndInButNotForTheSameClip) {
    Load();
    music->Play();
    Run(0.5f);
    Audio::SwitchBGMusic(theme, 1.f);
    EXPECT_EQ(music->clip, theme);
    EXPECT_TRUE(music->isPlaying());
    // No active tween means the same clip was recognised and no fade began.
    EXPECT_EQ(Engine::TweenManager::ActiveCount(), 0);

    const AudioClipPtr next = Clip("next", 10.f);
    // A 1 s fade has two halves of 0.5 s: at 0.25 s the old clip is still fading, at 0.55 s the
    // new one is in place, and at 1.15 s the volume is back at 1.
    Audio::SwitchBGMusic(next, 1.f);
    Run(0.25f);
    EXPECT_LT(music->volume(), 1.f);
    EXPECT_EQ(music->clip, theme);
    Run(0.3f);
    EXPECT_EQ(music->clip, next);
    EXPECT_TRUE(music->isPlaying());
    Run(0.6f);
    EXPECT_FLOAT_EQ(music->volume(), 1.f);

    Audio::SwitchBGMusic(theme, 0);  // no fade time: nothing changes
    EXPECT_EQ(music->clip, next);
}

TEST_F(AudioTest, DelayedSoundsWaitScaledTime) {
    Load();
    Audio::PlaySoundWithDelay("boom", 0, 0.5f);
    Run(0.4f);
    EXPECT_FALSE(sfx->IsSounding());
    // At 0.6 s the sound has started, at about 0.5 s, and its 0.3 s clip has not yet ended.
    Run(0.2f);
    EXPECT_TRUE(sfx->IsSounding());
}

TEST_F(AudioTest, PlayAudioPlaysOnEnableClickAndDisable) {
    Load();
    auto* go = GameObject::Create("button");
    auto* button = go->AddComponent<Engine::Button>();
    // Kept inactive while the fields are filled, so that enabling it sees the sound ids.
    go->SetActive(false);
    auto* play = go->AddComponent<PlayAudio>();
    play->onEnableSound = "hit";
    play->onClickSound = "boom";
    play->onDisableSound = "_odd";
    go->SetActive(true);
    EXPECT_EQ(sfx->IsSounding(), true);
    // Each Stop silences the source, so the next check can only be met by the next trigger.
    sfx->Stop();
    button->Press();
    EXPECT_TRUE(sfx->IsSounding());
    sfx->Stop();
    go->SetActive(false);
    EXPECT_TRUE(sfx->IsSounding());
    sfx->Stop();
    go->SetActive(true);  // click handler is added once per enable, not stacked
    EXPECT_EQ(button->onClick.Count(), 1u);
}

TEST_F(AudioTest, PlayAudioOnScreenOnlyStaysQuietOffScreen) {
    Load();
    Engine::Screen::SetSize(100, 100);
    GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
    auto* go = GameObject::Create("far away");
    // Puts the object outside the camera's view, so enabling it must stay silent although "hit" is
    // a known id.
    go->transform().SetPosition({50, 0, 0});
    go->SetActive(false);
    auto* play = go->AddComponent<PlayAudio>();
    play->onEnableSound = "hit";
    play->onScreenOnly = true;
    go->SetActive(true);
    EXPECT_FALSE(sfx->IsSounding());
}

}  // namespace
