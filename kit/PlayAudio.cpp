/*
 * Plays the component's sounds on enable, disable and click, all through Play, which drops empty
 * ids and, if asked, off-screen objects.
 */
#include "kit/PlayAudio.h"

#include "kit/ExtensionMethods.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Selectable.h"

namespace WickerTools {

void PlayAudio::OnEnable() {
    if (!onClickSound.empty()) {
        if (auto* button = gameObject().GetComponent<Engine::Button>()) {
            // Remembers the button that was subscribed, so OnDisable removes the listener from
            // that same one; otherwise each enable would add another.
            m_button.Reset(button);
            button->onClick.Add(Engine::Delegate<>(this, &PlayAudio::OnClick));
        }
    }
    Play(onEnableSound);
}

void PlayAudio::OnDisable() {
    if (auto* button = m_button.Get()) button->onClick.Remove(Engine::Delegate<>(this, &PlayAudio::OnClick));
    m_button.Reset();
    Play(onDisableSound);
}

void PlayAudio::OnClick() { Play(onClickSound); }

void PlayAudio::Play(const std::string& id) {
    if (id.empty()) return;
    if (onScreenOnly) {
        // Without a main camera the screen test is skipped and the sound plays.
        if (const Engine::Camera* cam = ExtensionMethods::MainCamera();
            cam && !ExtensionMethods::IsOnScreen(cam, transform().position(), 0, 0))
            return;
    }
    Audio::PlaySound(id, -1, type);
}

}  // namespace WickerTools
