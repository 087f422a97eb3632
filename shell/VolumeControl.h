#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// The sound and music switches of the settings screen. Each switch shows its
// on or off picture; a tap flips it, and both volumes (1 on, 0 off) are put
// into DataManager's settings, written to the settings file and applied to
// the scene's sound director.
class VolumeControl : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> musicOn, musicOff, soundOn, soundOff;

    // Whether the on picture is shown.
    bool Sound() const { return IsOn(soundOn); }
    void SetSound(bool on) { Show(soundOn, soundOff, on); }
    bool Music() const { return IsOn(musicOn); }
    void SetMusic(bool on) { Show(musicOn, musicOff, on); }

    void Start() override;
    void ChangeSound();
    void ChangeMusic();

private:
    static bool IsOn(const Engine::Ref<Engine::GameObject>& on) { return on && on->activeSelf(); }
    static void Show(Engine::Ref<Engine::GameObject>& on, Engine::Ref<Engine::GameObject>& off, bool value);
    void OnVolumeChanged();
};
