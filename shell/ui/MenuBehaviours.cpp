#include "shell/ui/MenuBehaviours.h"

#include "platform/core/Runtime.h"
#include "platform/device/InAppReview.h"
#include "platform/ui/Selectable.h"
#include "shell/AudioManager.h"
#include "shell/EventManager.h"

#include <cstdio>

void ButtonHandler::ButtonPressed(const std::string& buttonName) { StartCoroutine(Press(buttonName)); }

Engine::Routine ButtonHandler::Press(std::string buttonName) {
    AudioManager* director = AudioManager::instance.Get();
    if (audioClip && director) {
        auto* button = GetComponent<Engine::Button>();
        if (button) button->SetInteractable(false);
        director->PlaySound(audioClip);
        co_await Engine::WaitForSecondsRealtime{audioClip->length()};
        if (button) button->SetInteractable(true);
    }
    EventManager::TriggerEvent("ButtonPressed", &gameObject(), buttonName);
}

void MainMenu::OnEnable() {
    EventManager::StartListening("ButtonPressed", EventListener(this, &MainMenu::ButtonPressed));
}

void MainMenu::OnDisable() {
    EventManager::StopListening("ButtonPressed", EventListener(this, &MainMenu::ButtonPressed));
}

void MainMenu::ButtonPressed(Engine::GameObject* /*obj*/, const std::string& param) {
    if (param == "Quit")
        Engine::Runtime::Current().RequestQuit();
    else if (param == "Start")
        Engine::Runtime::Current().LoadScene(startSceneName);
    else if (param == "OpenCredits" || param == "CloseCredits")
        if (Engine::GameObject* credits = creditsMenu.Get()) credits->SetActive(param == "OpenCredits");
}

std::string SendEmail::EscapeURLMod(const std::string& url) {
    std::string out;
    for (const unsigned char c : url) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += "%20";
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

void SendEmail::SendEMail() {
    // The escaped texts are made and not sent: the help button shows nothing.
    [[maybe_unused]] const std::string s = EscapeURLMod(subject);
    [[maybe_unused]] const std::string b = EscapeURLMod(body);
}

void OpenUrl::Open() { Engine::DeviceUrl::Open(url); }

void PaginationActiveControl::Update() {
    const Engine::GameObject* pages = _transform.Get();
    const int count = pages ? pages->transform().childCount() : 0;
    Engine::Transform& dots = transform();
    for (int i = 0; i < dots.childCount(); ++i) dots.GetChild(i)->gameObject().SetActive(i < count);
}
