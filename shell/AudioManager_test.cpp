/*
 * Drives the sound director frame by frame on a silent audio device and observes it through the
 * number of active voices and the name of the music clip. The fixture builds the scene, the
 * settings and the director, and each test then calls the director directly or sends events over
 * the string bus. Frame counts matter throughout, since the music check and the attack hold both
 * depend on stepped time.
 */
#include "shell/AudioManager.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "shell/DataManager.h"
#include "shell/EventManager.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <optional>

using Engine::AudioClip;
using Engine::AudioDevice;
using Engine::GameObject;

namespace {

// A level scene's sound director on the silent device, with the string bus
// and the settings manager (sound 0.5, music 0.25) in the scene.
class AudioManagerTest : public ::testing::Test {
protected:
    // The order matters. The managers must exist before the director is added, because enabling it
    // subscribes to the bus. The volumes are changed in memory after the DataManager has loaded
    // its own, and before the last Step, in which the director's Start reads them. Clips and hooks
    // are also set before that Step, so Start finds its track.
    AudioManagerTest() {
        Engine::Log::SetEcho(false);
        AudioDevice::OpenSilent();
        rt.RegisterScene("Level", [](Engine::Scene&) {
            GameObject::Create("EventManager")->AddComponent<EventManager>();
            GameObject::Create("DataManager")->AddComponent<DataManager>();
        });
        rt.LoadSceneNow("Level");
        rt.Step(kFrame);
        DataManager::instance()->configs.soundVolume = 0.5f;
        DataManager::instance()->configs.musicVolume = 0.25f;
        GameObject* go = GameObject::Create("AudioManager");
        director = go->AddComponent<AudioManager>();
        director->soundSource = go->AddComponent<Engine::AudioSource>();
        director->musicSource = go->AddComponent<Engine::AudioSource>();
        director->track = AudioClip::Silence("track", 30);
        director->trackKingdom = AudioClip::Silence("trackKingdom", 30);
        director->uiClick = AudioClip::Silence("uiClick", 0.2f);
        director->unitClick = AudioClip::Silence("unitClick", 0.2f);
        director->hooks.kingdomShown = [this] { return kingdom; };
        director->hooks.clickTarget = [](const GameObject& o) {
            return o.Name() == "unit" ? AudioManager::ClickTarget::Unit : AudioManager::ClickTarget::None;
        };
        rt.Step(kFrame);
    }
    // The time scale is global, so it goes back to 1 here in case a test ended while it was 0.
    ~AudioManagerTest() override {
        Engine::Time::SetTimeScale(1);
        rt.Shutdown();
    }
    // Voices started by `play`.
    template <class F>
    int Started(F play) {
        // No frame is stepped while counting, so the difference is what the call itself started
        // and not voices running out.
        const size_t before = AudioDevice::ActiveCount();
        play();
        return static_cast<int>(AudioDevice::ActiveCount() - before);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step(kFrame);
    }
    std::string Music() const { return director->musicSource->clipName(); }

    static constexpr float kFrame = 0.02f;
    // Declared before the runtime and so destroyed after it, which keeps the folder in place while
    // the runtime goes down.
    Testing::TempDataFolder data;
    Engine::Runtime rt;
    AudioManager* director = nullptr;
    std::optional<bool> kingdom;  // no bottom panel
};

TEST_F(AudioManagerTest, StartsTheBattleMusicAtTheSettingsVolumesAndIsPublished) {
    EXPECT_EQ(AudioManager::instance.Get(), director);
    EXPECT_FLOAT_EQ(director->soundSource->volume(), 0.5f);
    EXPECT_FLOAT_EQ(director->musicSource->volume(), 0.25f);
    EXPECT_EQ(Music(), "track");
    EXPECT_TRUE(director->musicSource->isPlaying());
    // Immediate destruction runs OnDestroy before the next line looks at the published pointer.
    Engine::Object::DestroyImmediate(&director->gameObject());
    EXPECT_FALSE(AudioManager::instance);
}

// The clip lasts 0.3 s. Thirty frames of 0.02 s at time scale 0 would be 0.6 s, twice its length,
// yet the hold must remain. Sixteen frames at scale 1 make 0.32 s, just enough to release it.
TEST_F(AudioManagerTest, AttackAndDeathSoundsDoNotPileUpAndHoldWhileTimeStands) {
    auto hit = AudioClip::Silence("hit", 0.3f);
    EXPECT_EQ(Started([&] { director->PlayAttack(hit); }), 1);
    EXPECT_EQ(Started([&] { director->PlayAttack(hit); }), 0);  // within the clip's length
    EXPECT_EQ(Started([&] { director->PlayDie(hit); }), 1);     // independent of the attack
    Engine::Time::SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(Started([&] { director->PlayAttack(hit); }), 0);  // game time stood still
    Engine::Time::SetTimeScale(1);
    Frames(16);
    EXPECT_EQ(Started([&] { director->PlayAttack(hit); }), 1);
    director->PlayAttack(nullptr);  // an absent clip plays nothing and holds nothing
}

// The music check comes round every six updates, so six frames contain exactly one check wherever
// the counter stands, and twelve contain two. Right after the pause ends no frame has run yet,
// which is why the battle track can still be seen.
TEST_F(AudioManagerTest, MusicFollowsTheBottomPanelAndThePause) {
    kingdom = true;
    Frames(6);
    EXPECT_EQ(Music(), "trackKingdom");
    EventManager::TriggerEvent("GamePaused", nullptr, "True");
    EXPECT_FALSE(director->musicSource->isPlaying());
    EventManager::TriggerEvent("GamePaused", nullptr, "False");
    EXPECT_EQ(Music(), "track");  // the battle music from its start ...
    EXPECT_TRUE(director->musicSource->isPlaying());
    Frames(6);
    EXPECT_EQ(Music(), "trackKingdom");  // ... until the check sees the castle again
    kingdom.reset();                     // no panel: nothing changes
    Frames(12);
    EXPECT_EQ(Music(), "trackKingdom");
}

// A UI tap needs an object but does not ask what it is, so the ground sounds there, while as a map
// tap it counts as no target. Victory and Captured are silent at first because the fixture sets no
// clips for them.
TEST_F(AudioManagerTest, TapsAndStringEventsPlayTheirClipsWhenSet) {
    GameObject* unit = GameObject::Create("unit");
    GameObject* ground = GameObject::Create("ground");
    struct Case {
        const char* event;
        GameObject* obj;
        int voices;
    } cases[] = {
        {"UserUiClick", ground, 1}, {"UserUiClick", nullptr, 0}, {"UserClick", unit, 1},   {"UserClick", ground, 0},
        {"UserClick", nullptr, 0},  {"Victory", nullptr, 0},     {"Captured", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.event) + (c.obj ? " " + c.obj->Name() : ""));
        EXPECT_EQ(Started([&] { EventManager::TriggerEvent(c.event, c.obj, ""); }), c.voices);
    }
    director->victory = AudioClip::Silence("victory", 1);
    EXPECT_EQ(Started([&] { EventManager::TriggerEvent("Victory", nullptr, ""); }), 1);
    EXPECT_EQ(Started([&] { director->WaveStart(); }), 0);
    director->waveStart = AudioClip::Silence("waveStart", 1);
    EXPECT_EQ(Started([&] { director->WaveStart(); }), 1);
    director->gameObject().SetActive(false);  // disabled: deaf to the bus
    EXPECT_EQ(Started([&] { EventManager::TriggerEvent("Victory", nullptr, ""); }), 0);
}

}  // namespace
