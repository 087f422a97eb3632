#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <string>

// Small interface behaviours bound to buttons: the handler that turns a press
// into a "ButtonPressed" string event (after its click sound, in real time),
// the older design's main menu, the help and link buttons and the pagination
// dots.

class ButtonHandler : public Engine::Component {
public:
    // Played before the event; none raises it at once.
    Engine::AudioClipPtr audioClip;
    void ButtonPressed(const std::string& buttonName);

private:
    Engine::Routine Press(std::string buttonName);
};

// Listens to "ButtonPressed": "Quit", "Start" (loads startSceneName),
// "OpenCredits" and "CloseCredits".
class MainMenu : public Engine::Component {
public:
    std::string startSceneName;
    Engine::Ref<Engine::GameObject> creditsMenu;
    void ButtonPressed(Engine::GameObject* obj, const std::string& param);
    void OnEnable() override;
    void OnDisable() override;
};

// The help button: builds the mail texts and uses them for nothing.
class SendEmail : public Engine::Component {
public:
    std::string email, subject = "Help", body = "Help";
    void SendEMail();
    // Escaped for a web address, a blank as "%20".
    static std::string EscapeURLMod(const std::string& url);
};

// Opens its address with the device's browser.
class OpenUrl : public Engine::Component {
public:
    std::string url;
    void Open();
};

// One dot (child of this object) per page (child of _transform).
class PaginationActiveControl : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> _transform;
    void Update() override;
};
