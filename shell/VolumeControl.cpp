/*
 * Keeps the state of both switches in the active flags of their pictures, with no separate fields.
 * Start sets the pictures from the settings, a tap inverts what is shown, and OnVolumeChanged
 * reads the pictures back, so it must run after the flip.
 */
#include "shell/VolumeControl.h"

#include "platform/core/Log.h"
#include "shell/AudioManager.h"
#include "shell/DataManager.h"

using namespace Engine;

void VolumeControl::Show(Ref<GameObject>& on, Ref<GameObject>& off, bool value) {
    if (on) on->SetActive(value);
    if (off) off->SetActive(!value);
}

void VolumeControl::Start() {
    const GameConfigurations configs =
        DataManager::instance() ? DataManager::instance()->configs : GameConfigurations{};
    // Only exactly 1 counts as on: a stored 0.5 shows as off, and a tap on either switch rewrites
    // both volumes as 0 or 1.
    SetSound(configs.soundVolume == 1.0f);
    SetMusic(configs.musicVolume == 1.0f);
}

void VolumeControl::ChangeSound() {
    SetSound(!Sound());
    OnVolumeChanged();
}

void VolumeControl::ChangeMusic() {
    SetMusic(!Music());
    OnVolumeChanged();
}

void VolumeControl::OnVolumeChanged() {
    DataManager* manager = DataManager::instance();
    if (!manager) {
        Log::Warning("No DataManager in the scene; the volumes are not stored", gameObject().Name());
        return;
    }
    manager->configs.soundVolume = Sound() ? 1.0f : 0.0f;
    manager->configs.musicVolume = Music() ? 1.0f : 0.0f;
    manager->SaveGameConfigs();
    if (AudioManager::instance)
        AudioManager::instance->SetVolume(manager->configs.soundVolume, manager->configs.musicVolume);
}
