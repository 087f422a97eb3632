/*
 * Turns string events and direct calls into sound on two channels. Effects end in PlaySound, while
 * music goes through PlayMusic, reached from Start, from the end of a pause and from the periodic
 * check in Update. Attack and death sounds first pass a flag that a routine holds for the clip's
 * length. OnEnable subscribes to the events and OnDisable undoes it, and Start expects the
 * DataManager to have its volumes loaded already.
 */
#include "shell/AudioManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "shell/DataManager.h"
#include "shell/EventManager.h"

namespace {
constexpr int kMusicCheckFrames = 4;  // the check runs on one frame in six
}

// One table serves both subscribing and unsubscribing, so an event added here is also removed on
// disable. Otherwise the bus would keep a handler pointing at a disabled or destroyed director.
void AudioManager::Listen(bool on) {
    using Handler = void (AudioManager::*)(Engine::GameObject*, const std::string&);
    static constexpr std::pair<const char*, Handler> kListeners[] = {
        {"GamePaused", &AudioManager::GamePaused}, {"Captured", &AudioManager::Captured},
        {"UserClick", &AudioManager::UserClick},   {"UserUiClick", &AudioManager::UserUiClick},
        {"TowerBuild", &AudioManager::TowerBuild}, {"TowerSell", &AudioManager::TowerSell},
        {"Defeat", &AudioManager::Defeat},         {"Victory", &AudioManager::Victory},
    };
    for (const auto& [name, handler] : kListeners) {
        const EventListener listener(this, handler);
        if (on)
            EventManager::StartListening(name, listener);
        else
            EventManager::StopListening(name, listener);
    }
}

void AudioManager::OnEnable() {
    instance = this;
    Listen(true);
}

// Disabling stops the hold routines, so their flags are let go here.
void AudioManager::OnDisable() {
    Listen(false);
    attackCoroutine = dieCoroutine = false;
}

// The volumes are set before the first track starts, so the music does not begin at the channel's
// own level.
void AudioManager::Start() {
    if (DataManager* settings = DataManager::instance())
        SetVolume(settings->configs.soundVolume, settings->configs.musicVolume);
    else
        Engine::Log::Warning("No DataManager in the scene; the sound director keeps its volumes", Name());
    if (track) PlayMusic(track);
}

// Clears the published pointer only if it is still this one, because a director enabled later has
// replaced it in OnEnable.
void AudioManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void AudioManager::Update() {
    // From 0 the counter climbs to 5 over five frames, and the sixth frame fails this test, resets
    // it and does the check.
    if (counter <= kMusicCheckFrames) {
        ++counter;
        return;
    }
    counter = 0;
    const std::optional<bool> kingdom = hooks.kingdomShown ? hooks.kingdomShown() : std::nullopt;
    if (!kingdom) return;
    const Engine::AudioClipPtr& wanted = *kingdom ? trackKingdom : track;
    Engine::AudioSource* music = musicSource.Get();
    // Comparing with the current clip keeps the music running; without it the track would restart
    // at each check.
    if (music && wanted != music->clip) PlayMusic(wanted);
}

void AudioManager::PlayMusic(const Engine::AudioClipPtr& clip) {
    Engine::AudioSource* music = musicSource.Get();
    if (!music) return;
    music->clip = clip;
    music->Play();
}

void AudioManager::PlaySound(const Engine::AudioClipPtr& clip) {
    Engine::AudioSource* sound = soundSource.Get();
    if (sound && clip) sound->PlayOneShot(clip, sound->volume());
}

void AudioManager::PlayIfSet(const Engine::AudioClipPtr& clip) {
    if (clip) PlaySound(clip);
}

// The flag is a reference to one of the director's members, so the routine must not outlive the
// director. The clip is taken by value, which gives the routine its own pointer. The wait counts
// game time, so a stopped clock also keeps the flag up.
Engine::Routine AudioManager::HoldWhilePlaying(Engine::AudioClipPtr clip, bool& flag) {
    flag = true;
    PlaySound(clip);
    co_await Engine::WaitForSeconds{clip ? clip->length() : 0.f};
    flag = false;
}

void AudioManager::PlayAttack(const Engine::AudioClipPtr& clip) {
    if (!attackCoroutine && clip) StartCoroutine(HoldWhilePlaying(clip, attackCoroutine));
}

void AudioManager::PlayDie(const Engine::AudioClipPtr& clip) {
    if (!dieCoroutine && clip) StartCoroutine(HoldWhilePlaying(clip, dieCoroutine));
}

void AudioManager::WaveStart() { PlayIfSet(waveStart); }

void AudioManager::SetVolume(float sound, float music) {
    if (Engine::AudioSource* s = soundSource.Get()) s->SetVolume(sound);
    if (Engine::AudioSource* m = musicSource.Get()) m->SetVolume(music);
}

// Any parameter other than "True" ends the pause by starting the battle track from its beginning,
// not by resuming. If the castle is shown, the check in Update changes the music within six
// frames.
void AudioManager::GamePaused(Engine::GameObject*, const std::string& param) {
    if (param == "True") {
        if (Engine::AudioSource* music = musicSource.Get()) music->Pause();
    } else if (track) {
        PlayMusic(track);
    }
}

void AudioManager::UserClick(Engine::GameObject* obj, const std::string&) {
    if (!obj || !hooks.clickTarget) return;
    switch (hooks.clickTarget(*obj)) {
        case ClickTarget::Tower:
            PlaySound(towerClick);
            break;
        case ClickTarget::Unit:
            PlaySound(unitClick);
            break;
        case ClickTarget::None:
            break;
    }
}

void AudioManager::UserUiClick(Engine::GameObject* obj, const std::string&) {
    if (obj) PlaySound(uiClick);
}

void AudioManager::Captured(Engine::GameObject*, const std::string&) { PlayIfSet(captured); }
void AudioManager::TowerBuild(Engine::GameObject*, const std::string&) { PlayIfSet(towerBuild); }
void AudioManager::TowerSell(Engine::GameObject*, const std::string&) { PlayIfSet(towerSell); }
void AudioManager::Defeat(Engine::GameObject*, const std::string&) { PlayIfSet(defeat); }
void AudioManager::Victory(Engine::GameObject*, const std::string&) { PlayIfSet(victory); }
