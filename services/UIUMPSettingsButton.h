#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

// A small settings button that reopens the consent service's privacy
// options form. It shows itself only where the player's region offers
// privacy options.
class UIUMPSettingsButton : public Engine::Component {
public:
    Engine::Ref<Engine::Button> m_button;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnClick();
    void Hook();
    bool m_hooked = false;
};
