#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace Engine {
class Button;
}

// A button on the same object that asks for a rewarded advert: disabled while
// the advert runs, enabled again when it ends or could not start.
class AdButton : public Engine::Component {
public:
    std::string m_placement = "revive_hero";
    Engine::Ref<Engine::Button> m_myButton;

    void Start() override;
    void OnDestroy() override;

private:
    void OnClick();
    void OnFinish(bool rewarded);
};

// A button on the same object that asks for a paced interstitial.
class InterstitialButton : public Engine::Component {
public:
    Engine::Ref<Engine::Button> m_myButton;

    void Start() override;
    void OnDestroy() override;

private:
    void OnClick();
    void OnDismissed(bool shown);
};
