#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <functional>
#include <optional>
#include <string>

namespace Engine {
class AudioSource;
class GameObject;
}  // namespace Engine

// The level scene's sound director (published as `instance` from its first
// enable until it is destroyed): effects and music on two channels set by the
// scene, the battle map's or the castle's music by what the bottom panel
// shows, one-shots for taps, waves and the string events, attack and death
// sounds that never pile up, and the settings' two volumes. It lives in the
// shell, below every subsystem that plays through it; what it asks of the
// layers above (the bottom panel, what a tapped object is) comes through
// `hooks`, set by the scene. Every clip may be absent.
class AudioManager : public Engine::Component {
public:
    enum class ClickTarget { None, Tower, Unit };

    struct Hooks {
        // True while the bottom panel shows the castle; nothing without a panel.
        std::function<std::optional<bool>()> kingdomShown;
        std::function<ClickTarget(const Engine::GameObject&)> clickTarget;
    };

    static inline Engine::Ref<AudioManager> instance;

    Engine::Ref<Engine::AudioSource> soundSource;
    Engine::Ref<Engine::AudioSource> musicSource;
    Engine::AudioClipPtr track, trackKingdom, waveStart, captured, towerClick, unitClick, uiClick, towerBuild,
        towerSell, defeat, victory;
    Hooks hooks;

    // Once on the effects channel, scaled by that channel's volume.
    void PlaySound(const Engine::AudioClipPtr& clip);
    // Dropped while the previous one still sounds (its length, game time).
    void PlayAttack(const Engine::AudioClipPtr& clip);
    void PlayDie(const Engine::AudioClipPtr& clip);
    void WaveStart();
    void SetVolume(float sound, float music);

    void GamePaused(Engine::GameObject* obj, const std::string& param);
    void Captured(Engine::GameObject* obj, const std::string& param);
    void UserClick(Engine::GameObject* obj, const std::string& param);
    void UserUiClick(Engine::GameObject* obj, const std::string& param);
    void TowerBuild(Engine::GameObject* obj, const std::string& param);
    void TowerSell(Engine::GameObject* obj, const std::string& param);
    void Defeat(Engine::GameObject* obj, const std::string& param);
    void Victory(Engine::GameObject* obj, const std::string& param);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Routine HoldWhilePlaying(Engine::AudioClipPtr clip, bool& flag);
    void PlayIfSet(const Engine::AudioClipPtr& clip);
    void PlayMusic(const Engine::AudioClipPtr& clip);
    void Listen(bool on);

    bool attackCoroutine = false;
    bool dieCoroutine = false;
    int counter = 0;
};
