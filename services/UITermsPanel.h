#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

#include <string>
#include <string_view>

namespace Engine {
class Runtime;
}

// The publisher's own terms panel: a text, links to the privacy policy and
// terms, and "Accept". There is no decline; the game waits on the panel
// until the player accepts. Accept raises e_onAcceptResult and removes the
// panel; a link opens PrivacyLink and leaves the panel up.
class UITermsPanel : public Engine::Component {
public:
    Engine::Event<> e_onAcceptResult;
    Engine::Ref<Engine::Button> AcceptButton;
    Engine::Ref<Engine::Button> PrivacyButton;
    Engine::Ref<Engine::Button> TermsButton;  // optional
    std::string PrivacyLink;

    void Start() override;
    void OnDestroy() override;

    virtual void OnAcceptClick();
    virtual void OnPrivacyClick();
    virtual void Hide();

    // Registers the panel's template under this name.
    static void RegisterTemplate(Engine::Runtime& runtime, std::string_view name);

private:
    void Hook(bool on);
    bool m_hooked = false;
};
