#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"
#include "shell/ui/CategoryShopType.h"

#include <string>
#include <vector>

namespace Engine {
class Animator;
}
class UpdaterStateButton;

// Small interface behaviours bound to buttons: the handler that turns a press
// into a "ButtonPressed" string event (after its click sound, in real time),
// the older design's main menu and level chooser, the help and link buttons,
// the tutorial's shop shortcut, the pagination dots and the magic info
// animation.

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

// The older design's level chooser: one toggle per opened level (and one
// greyed toggle for the next), the shown level's picture between previous and
// next buttons, and a start button that loads the shown level's scene. Level
// pictures are templates named like their scenes. Listens to "ButtonPressed":
// "Start", "Exit", "Next" and "Prev".
class LevelChoose : public Engine::Component {
public:
    std::string exitSceneName;
    Engine::Ref<Engine::GameObject> togglesFolder;
    std::string activeTogglePrefab, inactiveTogglePrefab;
    Engine::Ref<Engine::Button> nextLevelButton, prevLevelButton;
    Engine::Ref<Engine::GameObject> levelFolder, currentLevel;
    std::vector<std::string> levelsPrefabs;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void ButtonPressed(Engine::GameObject* obj, const std::string& param);
    void DisplayNextLevel();
    void DisplayPrevLevel();
    void Exit();
    void GoToLevel();

    int MaxActiveLevel() const { return maxActiveLevelIdx; }
    int Displayed() const { return currentDisplayedLevelIdx; }
    const std::vector<Engine::Ref<Engine::Toggle>>& ActiveToggles() const { return activeToggles; }

private:
    void ShowToggles();
    void DisplayLevel(int index);

    int maxActiveLevelIdx = -1;
    int currentDisplayedLevelIdx = 0;
    std::vector<Engine::Ref<Engine::Toggle>> activeToggles;
};

// A window whose upgrade button a tutorial hand points at; the shop shortcut
// inside it takes the hand away.
class IUpgradeHandHolder {
public:
    virtual ~IUpgradeHandHolder() = default;
    virtual void HideUpgradeHand() = 0;
};

// The shop shortcut on a buy button: once the tutorial has shown the first new
// item, a tap on the button while it cannot be used (too few coins) takes the
// enclosing window's upgrade hand away and opens the shop panel at its top.
// Whether the button could be used is read when the press begins, so a press
// that buys and leaves the button unusable opens nothing.
class OpenShopClick : public Engine::Component,
                      public Engine::IPointerDownHandler,
                      public Engine::IPointerClickHandler {
public:
    CategoryShopType categoryShopType = CategoryShopType::CHEST;  // not read
    Engine::Ref<Engine::Button> _button;

    void Click();
    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerClick(Engine::PointerEventData& e) override;

private:
    bool _pressedUsable = false;
};

// Plays its animation when the button it watches shows as unusable.
class MagicInfo : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> _animation;
    std::string _state = "Play";
    Engine::Ref<UpdaterStateButton> _updaterStateButton;
    void Play();
};
