#pragma once

#include "kit/AManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace WickerTools {

class SceneAudio;

// The kit's sound manager of a scene: three sources (effects, interface,
// music) set by the scene, the scene's clips grouped by sound id, playing by
// id at most once per repeat delay (unscaled time), the stored effect and
// music volumes with mute and unmute, and music switches with a fade. Every
// static operation does nothing (or gives false) without a live manager and
// never creates one.
class Audio : public AManager<Audio> {
public:
    enum class ESFXType { UI = 0, IN_GAME = 1 };

    static constexpr std::string_view kSfxVolumeKey = "SOUND_VOLUME";
    static constexpr std::string_view kMusicVolumeKey = "BG_MUSIC_VOLUME";
    static constexpr std::string_view kLastSfxVolumeKey = "LastActiveSFXVolume";
    static constexpr std::string_view kLastMusicVolumeKey = "LastActiveBGVolume";

    // Set by the scene before the manager wakes.
    float m_globalSoundDelay = 0.1f;  // 0 or less: the length of the clip about to play
    Engine::Ref<Engine::AudioSource> m_sfxSource;
    Engine::Ref<Engine::AudioSource> m_uiSource;
    Engine::Ref<Engine::AudioSource> m_musicSource;

    static void InitSoundTableForScene(SceneAudio* a);
    // Clip Index of the id (a random one for Index < 0) once on the source of
    // InType; false when it did not play (no manager, effects muted, unknown
    // id or index, or the id played within its repeat delay).
    static bool PlaySound(std::string_view Sound, int Index, ESFXType InType);
    static void PlaySound(const Engine::AudioClipPtr& a_clip);
    static void PlaySoundWithDelay(std::string a_soundId, int a_index, float a_delayInSeconds);
    static void SetBGMusic(const Engine::AudioClipPtr& a_music);
    static void PlayBGMusic(bool a_play);
    static void SwitchBGMusic(const Engine::AudioClipPtr& a_music, float a_fadeOutTime);
    static void SetSFXVolume(float a_value);
    static void SetMusicVolume(float a_value);
    static void ToggleSFXMute(bool bMute);
    static void ToggleMusicMute(bool a_mute);
    static void TemporaryDisableSounds(bool a_disable);

    // The stored volumes (default 1).
    static float SFXVolume();
    static float BGMusicVolume();
    static float LastActiveSFXVolume();
    static float LastActiveBGVolume();
    static bool IsMuted() { return SFXVolume() == 0.f; }
    static bool IsMusicMuted() { return BGMusicVolume() == 0.f; }

    // The sound id of a clip name: "S_hit_2" and "S_hit" give "hit"; nothing
    // for a name that does not start with "S_".
    static std::optional<std::string> SoundIdOf(std::string_view clipName);
    // The clips of an id in scene order (empty for an unknown id).
    static std::vector<Engine::AudioClipPtr> ClipsOf(std::string_view id);

protected:
    void Init() override;

private:
    static Engine::Routine DelayedSound(std::string id, int index, float delay);
    Engine::AudioSource* SourceOf(ESFXType type) const;

    std::optional<std::map<std::string, std::vector<Engine::AudioClipPtr>, std::less<>>> m_typeClipTable;
    std::optional<std::map<std::string, double, std::less<>>> m_soundDelayTable;
};

}  // namespace WickerTools
