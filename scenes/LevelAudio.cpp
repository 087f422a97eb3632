/*
 * Creates the object that plays a level's sounds, with one audio source for effects and another
 * for looping music, fills in its clips by name and gives it a rule for telling what was tapped.
 * The finished manager is returned so that the caller can bind it.
 */
#include "scenes/LevelAudio.h"

#include "battle/TowerDefenceTowers.h"
#include "battle/UnitInfo.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "shell/AudioManager.h"

AudioManager* AddLevelAudio() {
    Engine::GameObject* go = Engine::GameObject::Create("AudioManager");
    auto* director = go->AddComponent<AudioManager>();
    // Two sources on one object keep the channels apart: the loop flag set below affects the music
    // alone.
    director->soundSource = go->AddComponent<Engine::AudioSource>();
    auto* music = go->AddComponent<Engine::AudioSource>();
    music->loop = true;
    director->musicSource = music;
    using Engine::AudioClips;
    director->track = AudioClips::Get("track");
    director->trackKingdom = AudioClips::Get("trackKingdom");
    director->waveStart = AudioClips::Get("waveStart");
    director->captured = AudioClips::Get("captured");
    director->towerClick = AudioClips::Get("towerClick");
    director->unitClick = AudioClips::Get("unitClick");
    director->uiClick = AudioClips::Get("uiClick");
    director->towerBuild = AudioClips::Get("towerBuild");
    director->towerSell = AudioClips::Get("towerSell");
    director->defeat = AudioClips::Get("defeat");
    director->victory = AudioClips::Get("victory");
    // A tower of the older design first (none stands on the game's maps), then a name-plated unit.
    director->hooks.clickTarget = [](const Engine::GameObject& tapped) {
        // The first match decides, so an object with both components counts as a tower; one with
        // neither gives None.
        if (tapped.GetComponent<Tower>()) return AudioManager::ClickTarget::Tower;
        return tapped.GetComponent<UnitInfo>() ? AudioManager::ClickTarget::Unit : AudioManager::ClickTarget::None;
    };
    return director;
}
