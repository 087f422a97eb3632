/*
 * Connects buttons to actions, mostly through one shared string event. A press goes through a
 * coroutine that may first play a sound, then raises "ButtonPressed" with the button's name; the
 * main menu and the level chooser listen while enabled and compare that name with the ones they
 * know. The chooser works out the furthest reachable level once at start, builds its toggles from
 * it and then swaps one level picture for another. The remaining behaviours act on direct calls,
 * pointer events or the frame update.
 */
#include "shell/ui/MenuBehaviours.h"

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/device/InAppReview.h"
#include "platform/ui/Selectable.h"
#include "shell/AudioManager.h"
#include "shell/DataManager.h"
#include "shell/EventManager.h"
#include "shell/GameData.h"
#include "shell/Saver.h"
#include "shell/ui/UIHandler.h"
#include "shell/ui/UpdaterStateButton.h"

#include <algorithm>
#include <cstdio>

void ButtonHandler::ButtonPressed(const std::string& buttonName) { StartCoroutine(Press(buttonName)); }

// The name is taken by value because the coroutine can outlast the caller's string while it waits.
// With no clip or no audio manager there is no wait, and the event is raised at once.
Engine::Routine ButtonHandler::Press(std::string buttonName) {
    AudioManager* director = AudioManager::instance.Get();
    if (audioClip && director) {
        auto* button = GetComponent<Engine::Button>();
        // The button stays unusable until the clip ends, so it cannot be pressed again before its
        // event is raised.
        if (button) button->SetInteractable(false);
        director->PlaySound(audioClip);
        // Waits in real time, so a button on a paused screen, where the time scale is 0, still
        // raises its event.
        co_await Engine::WaitForSecondsRealtime{audioClip->length()};
        if (button) button->SetInteractable(true);
    }
    EventManager::TriggerEvent("ButtonPressed", &gameObject(), buttonName);
}

void MainMenu::OnEnable() {
    EventManager::StartListening("ButtonPressed", EventListener(this, &MainMenu::ButtonPressed));
}

void MainMenu::OnDisable() {
    // The listener is built again from the same object and method as in OnEnable; the two must
    // stay the same for the removal to match.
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
    // Bytes are read as unsigned: a negative char would be widened with its sign and print as more
    // than two hex digits. A two-byte UTF-8 letter such as C3 A9 becomes "%C3%A9".
    for (const unsigned char c : url) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += "%20";
        } else {
            // Room for the percent sign, two digits and the terminating zero.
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

// Recounted on each update, so the dots follow pages added or removed at run time. Dots are only
// shown or hidden, not created: with 5 dots, 3 pages show the first 3 and 7 pages show all 5.
// Without a page folder the count is 0 and every dot is hidden.
void PaginationActiveControl::Update() {
    const Engine::GameObject* pages = _transform.Get();
    const int count = pages ? pages->transform().childCount() : 0;
    Engine::Transform& dots = transform();
    for (int i = 0; i < dots.childCount(); ++i) dots.GetChild(i)->gameObject().SetActive(i < count);
}

void LevelChoose::OnEnable() {
    EventManager::StartListening("ButtonPressed", EventListener(this, &LevelChoose::ButtonPressed));
}

void LevelChoose::OnDisable() {
    EventManager::StopListening("ButtonPressed", EventListener(this, &LevelChoose::ButtonPressed));
}

void LevelChoose::Start() {
    const DataManager* data = DataManager::instance();
    const std::vector<std::string>* opened = data ? &data->progress.openedLevels : nullptr;
    if (opened && !opened->empty()) {
        // Only the last entry of the opened list counts, as the most recent level. With L1 to L3,
        // a last entry L1 has index 0 and makes index 1 reachable; a last entry L3 stays at 2
        // because nothing follows it. A name not in levelsPrefabs falls through to the first
        // level.
        const auto it = std::find(levelsPrefabs.begin(), levelsPrefabs.end(), opened->back());
        if (it != levelsPrefabs.end()) {
            const int index = static_cast<int>(it - levelsPrefabs.begin());
            maxActiveLevelIdx = index + 1 < static_cast<int>(levelsPrefabs.size()) ? index + 1 : index;
            ShowToggles();
            DisplayLevel(maxActiveLevelIdx);
            return;
        }
    }
    if (levelsPrefabs.empty()) {
        Engine::Log::Error("Have no levels prefabs!", Name());
        return;
    }
    maxActiveLevelIdx = 0;
    ShowToggles();
    DisplayLevel(0);
}

void LevelChoose::ShowToggles() {
    Engine::GameObject* folder = togglesFolder.Get();
    if (!folder) return;
    // Only children with a Toggle are cleared, so other decoration in the folder stays.
    for (const auto& child : folder->transform().Children())
        if (child->GetComponent<Engine::Toggle>()) {
            child->SetActive(false);
            Engine::Object::Destroy(child.get());
        }
    activeToggles.clear();
    Engine::Runtime& runtime = Engine::Runtime::Current();
    // The bound is inclusive because maxActiveLevelIdx is an index: a value of 1 makes two
    // toggles. DisplayLevel relies on a toggle's position in activeToggles being its level's
    // index.
    for (int i = 0; i <= maxActiveLevelIdx; ++i)
        if (Engine::GameObject* go = runtime.Instantiate(activeTogglePrefab, &folder->transform()))
            if (auto* toggle = go->GetComponent<Engine::Toggle>()) activeToggles.emplace_back(toggle);
    // The greyed toggle is not added to activeToggles, so DisplayLevel does not switch it on. It
    // is left out when the last level is already reachable.
    if (maxActiveLevelIdx < static_cast<int>(levelsPrefabs.size()) - 1)
        runtime.Instantiate(inactiveTogglePrefab, &folder->transform());
}

// Swaps the shown picture for the one at index and brings toggles and arrows into line; an index
// outside levelsPrefabs changes nothing. The new picture takes the parent, position and rotation
// of the old one, or goes under levelFolder when there is no old parent.
void LevelChoose::DisplayLevel(int index) {
    if (index < 0 || index >= static_cast<int>(levelsPrefabs.size())) return;
    Engine::GameObject* old = currentLevel.Get();
    Engine::Transform* parent = old ? old->transform().parent() : nullptr;
    if (!parent && levelFolder) parent = &levelFolder->transform();
    Engine::GameObject* shown =
        Engine::Runtime::Current().Instantiate(levelsPrefabs[static_cast<size_t>(index)], parent);
    if (shown) {
        // GoToLevel loads the scene named after this object, so the name must be exactly the
        // template's.
        shown->SetName(levelsPrefabs[static_cast<size_t>(index)]);
        if (old) {
            shown->transform().SetLocalPosition(old->transform().localPosition());
            shown->transform().SetLocalRotation(old->transform().localRotation());
            old->SetActive(false);
            Engine::Object::Destroy(old);
        }
        currentLevel = shown;
    }
    currentDisplayedLevelIdx = index;
    // All toggles are switched off before one is switched on, so exactly the displayed level's
    // toggle can end up lit.
    for (const auto& toggle : activeToggles)
        if (Engine::Toggle* t = toggle.Get()) t->SetIsOn(false);
    if (index < static_cast<int>(activeToggles.size()))
        if (Engine::Toggle* t = activeToggles[static_cast<size_t>(index)].Get()) t->SetIsOn(true);
    if (Engine::Button* prev = prevLevelButton.Get()) prev->SetInteractable(index > 0);
    // Next stops at the furthest reachable level, not at the end of levelsPrefabs.
    if (Engine::Button* next = nextLevelButton.Get()) next->SetInteractable(index < maxActiveLevelIdx);
}

void LevelChoose::DisplayNextLevel() {
    if (currentDisplayedLevelIdx < maxActiveLevelIdx) DisplayLevel(currentDisplayedLevelIdx + 1);
}

void LevelChoose::DisplayPrevLevel() {
    if (currentDisplayedLevelIdx > 0) DisplayLevel(currentDisplayedLevelIdx - 1);
}

void LevelChoose::Exit() { Engine::Runtime::Current().LoadScene(exitSceneName); }

void LevelChoose::GoToLevel() {
    // Does nothing while no picture is shown.
    if (const Engine::GameObject* level = currentLevel.Get()) Engine::Runtime::Current().LoadScene(level->Name());
}

void LevelChoose::ButtonPressed(Engine::GameObject* /*obj*/, const std::string& param) {
    if (param == "Start")
        GoToLevel();
    else if (param == "Exit")
        Exit();
    else if (param == "Next")
        DisplayNextLevel();
    else if (param == "Prev")
        DisplayPrevLevel();
}

void OpenShopClick::OnPointerDown(Engine::PointerEventData& /*e*/) {
    const Engine::Button* button = _button.Get();
    _pressedUsable = button && button->interactable();
}

void OpenShopClick::OnPointerClick(Engine::PointerEventData& /*e*/) {
    // Passing this check is not enough: Click tests the button again, so it must be unusable both
    // when the press begins and when it ends.
    if (!_pressedUsable) Click();
}

void OpenShopClick::Click() {
    const Saver* saver = Game::Data::saver;
    const Engine::Button* button = _button.Get();
    if (!saver || !saver->newItem || !button || button->interactable()) return;
    // The hand and the shop are independent: without an enclosing holder the shop still opens, and
    // without a host or panel the hand is still hidden.
    if (IUpgradeHandHolder* window = gameObject().GetComponentInParent<IUpgradeHandHolder>()) window->HideUpgradeHand();
    if (UIHandler* host = Engine::Runtime::Current().FindObjectOfType<UIHandler>())
        if (Widget* shop = host->GetPanelNamed("HPShop")) shop->Show();
}

void MagicInfo::Play() {
    const UpdaterStateButton* watched = _updaterStateButton.Get();
    // With no watched button the animation does not play either.
    if (!watched || watched->IsCustomInteractable()) return;
    if (Engine::Animator* a = _animation.Get()) a->Play(_state);
}
