/*
 * Plays sounds from two tables: clips by sound id, filled by InitSoundTableForScene, and the time
 * each id last played, which PlaySound checks and updates. Init creates only the second, so
 * playing by id gives false until a scene has handed over its clips. Volumes live in PlayerPrefs
 * and are read afresh on each query; the setters write the preference and then the source, and the
 * mute toggles go through the setters.
 */
#include "kit/Audio.h"

#include "kit/ExtensionMethods.h"
#include "kit/SceneAudio.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"

namespace WickerTools {
namespace {

using Engine::PlayerPrefs;

// I() would create a manager when none is live, so Exist has to be asked first.
Audio* Live() { return Audio::Exist() ? Audio::I() : nullptr; }

}  // namespace

float Audio::SFXVolume() { return PlayerPrefs::GetFloat(kSfxVolumeKey, 1.f); }
float Audio::BGMusicVolume() { return PlayerPrefs::GetFloat(kMusicVolumeKey, 1.f); }
float Audio::LastActiveSFXVolume() { return PlayerPrefs::GetFloat(kLastSfxVolumeKey, 1.f); }
float Audio::LastActiveBGVolume() { return PlayerPrefs::GetFloat(kLastMusicVolumeKey, 1.f); }

void Audio::Init() {
    m_soundDelayTable.emplace();
    if (auto* sfx = m_sfxSource.Get()) sfx->SetVolume(SFXVolume());
    if (auto* music = m_musicSource.Get()) music->SetVolume(BGMusicVolume());
    // The base class stores the instance only after Init returns and its event is raised.
    // Publishing here lets handlers of that event use the static operations.
    PublishSelf();
}

Engine::AudioSource* Audio::SourceOf(ESFXType type) const {
    switch (type) {
        case ESFXType::UI:
            return m_uiSource.Get();
        case ESFXType::IN_GAME:
            return m_sfxSource.Get();
    }
    // Reached for a value outside the enum; PlaySound takes the null as nothing to play on.
    return nullptr;
}

std::optional<std::string> Audio::SoundIdOf(std::string_view clipName) {
    if (!clipName.starts_with("S_")) return std::nullopt;
    std::string_view rest = clipName.substr(2);
    const size_t bar = rest.find('_');
    // An underscore at position 0 belongs to the id. "S_hit_2" leaves "hit_2", is cut at 3 and
    // gives "hit"; "S__odd" leaves "_odd" and stays whole.
    if (bar != std::string_view::npos && bar > 0) rest = rest.substr(0, bar);
    if (rest.empty()) return std::nullopt;
    return std::string(rest);
}

// Returns a copy, so a caller's list survives the next scene's table. The transparent std::less<>
// allows the lookup without building a string.
std::vector<Engine::AudioClipPtr> Audio::ClipsOf(std::string_view id) {
    Audio* a = Live();
    if (!a || !a->m_typeClipTable) return {};
    auto it = a->m_typeClipTable->find(id);
    return it == a->m_typeClipTable->end() ? std::vector<Engine::AudioClipPtr>{} : it->second;
}

void Audio::InitSoundTableForScene(SceneAudio* scene) {
    Audio* a = Live();
    if (!a) return;
    // Both tables are replaced before the scene is checked, so a null scene still drops the
    // previous scene's clips and repeat times.
    a->m_typeClipTable.emplace();
    a->m_soundDelayTable.emplace();
    if (!scene) {
        Engine::Log::Warning("Unable to load sounds for Current Scene! " +
                             Engine::Runtime::Current().ActiveScene().name());
        return;
    }
    if (scene->allClips.empty()) {
        Engine::Log::Warning("Audio doesn't have any sounds!");
    } else {
        for (const auto& clip : scene->allClips) {
            // Empty entries are skipped silently, while a clip whose name gives no id, such as
            // "ambience", is skipped with a warning.
            if (!clip) continue;
            const std::optional<std::string> id = SoundIdOf(clip->name());
            if (!id) {
                Engine::Log::Warning("SceneAudio has a null audio file!");
                continue;
            }
            (*a->m_typeClipTable)[*id].push_back(clip);
        }
    }
    if (auto* music = a->m_musicSource.Get()) {
        // Without music of its own the scene leaves the source's clip in place, and the start flag
        // then applies to that clip.
        if (scene->bgMusic) music->clip = scene->bgMusic;
        if (scene->setBGMusicOnStart)
            music->Play();
        else
            music->Stop();
    }
}

bool Audio::PlaySound(std::string_view Sound, int Index, ESFXType InType) {
    Audio* a = Live();
    // The effects volume gates both source types, so muting effects also silences interface sounds
    // played by id.
    if (!a || SFXVolume() == 0.f || !a->m_typeClipTable) return false;
    Engine::AudioSource* source = a->SourceOf(InType);
    if (!source) return false;
    auto group = a->m_typeClipTable->find(Sound);
    if (group == a->m_typeClipTable->end() || group->second.empty()) return false;
    const auto& clips = group->second;
    Engine::AudioClipPtr clip;
    if (Index < 0)
        clip = ExtensionMethods::Random(clips);
    else if (static_cast<size_t>(Index) < clips.size())
        clip = clips[static_cast<size_t>(Index)];
    // An index past the end leaves clip null. Returning before the delay table is touched keeps a
    // failed call from starting the repeat delay.
    if (!clip) return false;

    // Clips of one id can differ in length, so without a global delay the clip chosen now sets the
    // wait, not the one that played last.
    const double delay = a->m_globalSoundDelay > 0 ? a->m_globalSoundDelay : clip->length();
    const double now = Engine::Time::UnscaledTime();
    if (a->m_soundDelayTable) {
        auto last = a->m_soundDelayTable->find(Sound);
        // With a last play at 5.0 and a delay of 0.1, calls up to and including 5.1 are refused. A
        // refused call does not update the time, so repeated tries cannot prolong the wait.
        if (last != a->m_soundDelayTable->end() && last->second + delay >= now) return false;
        (*a->m_soundDelayTable)[std::string(Sound)] = now;
    } else {
        Engine::Log::Error("[ERROR] SoundManager Error! SoundDelayTable is nt initilized!", a->gameObject().Name());
    }
    source->PlayOneShot(clip);
    return true;
}

// Plays the clip directly on the effects source, without the repeat delay or the stored-volume
// check; when muted, it is the source's volume of 0 that keeps it silent.
void Audio::PlaySound(const Engine::AudioClipPtr& a_clip) {
    Audio* a = Live();
    if (!a || !a_clip) return;
    if (auto* sfx = a->m_sfxSource.Get()) sfx->PlayOneShot(a_clip);
}

// The id is held by value because the coroutine outlives the call that started it. PlaySound looks
// the manager up again after the wait and applies its usual checks then.
Engine::Routine Audio::DelayedSound(std::string id, int index, float delay) {
    co_await Engine::WaitForSeconds{delay};
    PlaySound(id, index, ESFXType::IN_GAME);
}

void Audio::PlaySoundWithDelay(std::string a_soundId, int a_index, float a_delayInSeconds) {
    if (Audio* a = Live()) a->StartCoroutine(DelayedSound(std::move(a_soundId), a_index, a_delayInSeconds));
}

void Audio::SetBGMusic(const Engine::AudioClipPtr& a_music) {
    Audio* a = Live();
    if (!a || !a_music) return;
    if (auto* music = a->m_musicSource.Get()) music->clip = a_music;
}

void Audio::PlayBGMusic(bool a_play) {
    Audio* a = Live();
    Engine::AudioSource* music = a ? a->m_musicSource.Get() : nullptr;
    if (!music || !music->clip) return;
    // Stopping works at any volume, but starting is refused while the stored music volume is 0.
    if (!a_play)
        music->Stop();
    else if (BGMusicVolume() != 0.f)
        music->Play();
}

void Audio::SwitchBGMusic(const Engine::AudioClipPtr& a_music, float a_fadeOutTime) {
    Audio* a = Live();
    if (!a || a_fadeOutTime <= 0) return;
    Engine::AudioSource* music = a->m_musicSource.Get();
    if (!music || a_music == music->clip) {
        SetBGMusic(a_music);
        return;
    }
    // The callbacks run in later frames, so they hold a Ref and look the source up each time in
    // case it has been destroyed.
    const Engine::Ref<Engine::AudioSource> source(music);
    // This is the source's current volume, not the stored one. A fade time of 1 s lowers it to 0
    // in 0.5 s, swaps the clip at silence and raises it back in another 0.5 s.
    const float remembered = music->volume();
    const float half = a_fadeOutTime * 0.5f;
    auto setVolume = [source](float v) {
        if (auto* s = source.Get()) s->SetVolume(v);
    };
    Engine::Tweens::Float(remembered, 0.f, half, setVolume)
        ->SetTarget(music, music->LifeCellOf())
        .OnComplete([source, a_music, remembered, half, setVolume] {
            Engine::AudioSource* s = source.Get();
            if (!s) return;
            s->clip = a_music;
            s->Play();
            Engine::Tweens::Float(0.f, remembered, half, setVolume)->SetTarget(s, s->LifeCellOf());
        });
}

void Audio::SetSFXVolume(float a_value) {
    Audio* a = Live();
    if (!a) return;
    PlayerPrefs::SetFloat(kSfxVolumeKey, a_value);
    if (auto* sfx = a->m_sfxSource.Get()) sfx->SetVolume(a_value);
}

void Audio::SetMusicVolume(float a_value) {
    Audio* a = Live();
    if (!a) return;
    PlayerPrefs::SetFloat(kMusicVolumeKey, a_value);
    if (auto* music = a->m_musicSource.Get()) {
        music->SetVolume(a_value);
        // A volume above 0 also starts stopped music, whereas 0 leaves playing music running
        // silently.
        if (a_value > 0 && !music->isPlaying()) music->Play();
    }
}

void Audio::ToggleSFXMute(bool bMute) {
    // Checked here as well as in the setter, since otherwise the last volume would be stored
    // without the mute taking effect.
    if (!Live()) return;
    if (bMute) {
        // A second mute must not record the silence as the volume to come back to.
        if (SFXVolume() != 0.f) PlayerPrefs::SetFloat(kLastSfxVolumeKey, SFXVolume());
        SetSFXVolume(0.f);
    } else {
        SetSFXVolume(LastActiveSFXVolume());
    }
}

void Audio::ToggleMusicMute(bool a_mute) {
    if (!Live()) return;
    if (a_mute) {
        if (BGMusicVolume() != 0.f) PlayerPrefs::SetFloat(kLastMusicVolumeKey, BGMusicVolume());
        SetMusicVolume(0.f);
    } else {
        // Going through SetMusicVolume means that unmuting can also start music that was stopped.
        SetMusicVolume(LastActiveBGVolume());
    }
}

// Touches only the sources and leaves the preferences alone, so enabling again can restore from
// them. PlaySound goes by the preference and still returns true meanwhile, at volume 0. A source
// whose stored volume is 0 is left as it is.
void Audio::TemporaryDisableSounds(bool a_disable) {
    Audio* a = Live();
    if (!a) return;
    if (auto* sfx = a->m_sfxSource.Get(); sfx && SFXVolume() != 0.f) sfx->SetVolume(a_disable ? 0.f : SFXVolume());
    if (auto* music = a->m_musicSource.Get(); music && BGMusicVolume() != 0.f)
        music->SetVolume(a_disable ? 0.f : BGMusicVolume());
}

}  // namespace WickerTools
