/*
 * Turns mouse presses and releases into click events for the battle and handles pausing, the end
 * of a level and scene changes. Update remembers what lay under a press and compares it with the
 * release, then raises UserUiClick for the interface or UserClick for the world. Button names,
 * defeat and victory come in over the event bus while the component is enabled. Pause requests
 * meet in PauseMenuDelay, which sets the flag and the time scale and tells the others.
 */
#include "battle/UiManager.h"

#include "battle/AiBehavior.h"
#include "battle/DefendersSpawner.h"
#include "battle/MonsterReward.h"
#include "battle/TapArea.h"
#include "battle/TowerDefenceTowers.h"
#include "platform/core/Input.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UISystem.h"
#include "shell/DataManager.h"
#include "shell/Dispatcher.h"
#include "shell/EventManager.h"
#include "shell/ui/UIHandler.h"

#include <algorithm>
#include <any>
#include <cmath>

// The rules are held by the scene and not by an instance, so the static GetHittedObject can use
// them without a manager.
UiManager::HookSet& UiManager::Hooks() { return Engine::SceneHeld<HookSet>(); }

// The newest manager takes over the static instance, and the information pause starts out cleared.
void UiManager::Awake() {
    instance = this;
    isFightStopped = false;
    _navToResume.clear();
    _uiHandler = Engine::Runtime::Current().FindObjectOfType<UIHandler>();
}

// Names and methods must match those in OnDisable one for one; a listener left behind would still
// be called on a disabled manager.
void UiManager::OnEnable() {
    EventManager::StartListening("UnitKilled", EventListener(this, &UiManager::UnitKilled));
    EventManager::StartListening("ButtonPressed", EventListener(this, &UiManager::ButtonPressed));
    EventManager::StartListening("Defeat", EventListener(this, &UiManager::Defeat));
    EventManager::StartListening("Victory", EventListener(this, &UiManager::Victory));
}

void UiManager::OnDisable() {
    EventManager::StopListening("UnitKilled", EventListener(this, &UiManager::UnitKilled));
    EventManager::StopListening("ButtonPressed", EventListener(this, &UiManager::ButtonPressed));
    EventManager::StopListening("Defeat", EventListener(this, &UiManager::Defeat));
    EventManager::StopListening("Victory", EventListener(this, &UiManager::Victory));
}

void UiManager::OnDestroy() {
    // A newer manager may have put itself here in its Awake already; clearing without the check
    // would wipe out that one.
    if (instance.Get() == this) instance = nullptr;
}

// Press and release may fall in the same frame, so the press is handled first and the release can
// then use what it stored.
void UiManager::Update() {
    // While paused no click events go out, not even for the interface. The menu's own buttons are
    // heard through ButtonPressed instead.
    if (paused) return;
    if (Engine::Input::GetMouseButtonDown(0)) {
        const Engine::Vector2 at = Engine::Input::pressPosition();
        hittedObjDown = nullptr;
        // The interface as it stood at the press: an event system that has
        // read this frame's press already may have run a click that closed
        // the window under the pointer (press and release in one frame).
        std::vector<Engine::GameObject*> ui;
        if (const auto* pressHits =
                Engine::EventSystem::current() ? Engine::EventSystem::current()->PressHitsThisFrame() : nullptr) {
            for (const auto& hit : *pressHits) ui.push_back(hit.Get());
        } else {
            for (const auto& hit : Engine::UISystem::RaycastAll(at)) ui.push_back(hit.gameObject);
        }
        // A press on the interface keeps its action icon, so a release over
        // empty ground after it is no tap on the ground.
        if (ui.empty())
            hittedObjDown = PickWorld(at);
        else
            hittedObjDown = FirstActionIcon(ui);
        dragOrigin = at;
    }
    if (!Engine::Input::GetMouseButtonUp(0)) return;
    const Engine::Vector2 at = Engine::Input::releasePosition();
    // Measured in window pixels in a straight line: 3 across and 4 down count as 5. Only a
    // distance above the limit is a drag; one equal to it is still a tap.
    if (std::hypot(at.x - dragOrigin.x, at.y - dragOrigin.y) > kDragPixels) return;
    // Unlike the press, the release looks at the interface as it is now. Any hit ends the matter
    // here, so a tap on the interface never reaches the world behind it. The event goes out even
    // when no action icon was hit, with a null object.
    const auto ui = Engine::UISystem::RaycastAll(at);
    if (!ui.empty()) {
        std::vector<Engine::GameObject*> hits;
        for (const auto& hit : ui) hits.push_back(hit.gameObject);
        EventManager::TriggerEvent("UserUiClick", FirstActionIcon(hits), "");
        return;
    }
    Engine::GameObject* pick = PickWorld(at);
    // Pressing and releasing must meet the same object. Null on both sides matches too, and this
    // is how a tap on empty ground is sent.
    if (pick == hittedObjDown.Get()) EventManager::TriggerEvent("UserClick", pick, "");
}

// Takes the first tagged object in the order given, so the caller's hit order decides between
// overlapping icons.
Engine::GameObject* UiManager::FirstActionIcon(const std::vector<Engine::GameObject*>& hits) {
    for (Engine::GameObject* hit : hits)
        if (hit && hit->tag() == "ActionIcon") return hit;
    return nullptr;
}

// Without a main camera the result is null, the same as for empty ground.
Engine::GameObject* UiManager::PickWorld(Engine::Vector2 window) const {
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return nullptr;
    const Engine::PointF world = camera->WindowToWorld({window.x, window.y});
    return GetHittedObject(TapArea::HitsAt({world.x, world.y}));
}

// The first collider tagged UnitInfo decides alone; those after it aren't looked at. The order of
// the checks is the order of precedence: tower, hut, reward, the hooked rules, a unit, and last
// the tagged object itself.
Engine::GameObject* UiManager::GetHittedObject(const std::vector<Engine::Collider2D*>& hits) {
    for (Engine::Collider2D* collider : hits) {
        if (!collider || collider->gameObject().tag() != "UnitInfo") continue;
        Engine::GameObject& go = collider->gameObject();
        const HookSet& hooks = Hooks();
        if (auto* tower = go.GetComponentInParent<Tower>()) return &tower->gameObject();
        // A hut hands the tap on to its last unit. If it has none, the checks below go on with the
        // hut's own object.
        if (auto* hut = go.GetComponentInParent<DefendersSpawner>())
            if (Engine::GameObject* last = hut->LastUnit()) return last;
        // Ends the search with nothing picked, so a tap on a rewarding monster is treated like one
        // on empty ground.
        if (go.GetComponentInParent<MonsterReward>()) return nullptr;
        // Rules that aren't set are skipped. One that returns an empty result passes the object on
        // to the next; otherwise its answer is final.
        for (const auto& rule : {hooks.rebuild, hooks.obstacle, hooks.healHome})
            if (rule)
                if (auto picked = rule(go)) return *picked;
        if (auto* unit = go.GetComponentInParent<AiBehavior>()) return &unit->gameObject();
        return &go;
    }
    return nullptr;
}

// Names are compared exactly, and an unknown one is ignored, since other buttons raise the same
// event.
void UiManager::ButtonPressed(Engine::GameObject* /*obj*/, const std::string& name) {
    if (name == "Pause")
        GoToPauseMenu();
    else if (name == "PauseInfo")
        PauseInfo();
    else if (name == "ResumeInfo")
        ResumeInfo();
    else if (name == "Resume")
        GoToLevel();
    else if (name == "Back")
        LoadScene(exitSceneName);
    else if (name == "Restart")
        RestartLevel();
}

// Pausing waits for kPauseDelay, resuming acts at once. The wish is kept in _pTmp and read only
// when it is applied, so a resume during the wait wins: the waiting routine then applies false and
// the game stays running.
void UiManager::PauseGame(bool pause) {
    _pTmp = pause;
    if (pause)
        StartCoroutine(DelayedPause());
    else
        PauseMenuDelay();
}

Engine::Routine UiManager::DelayedPause() {
    co_await Engine::WaitForSeconds{kPauseDelay};
    PauseMenuDelay();
}

// Flag, time scale and event change together, and in this order, so listeners already find the new
// state. They get it as the text "True" or "False".
void UiManager::PauseMenuDelay() {
    paused = _pTmp;
    Engine::Time::SetTimeScale(paused ? 0.f : 1.f);
    EventManager::TriggerEvent("GamePaused", nullptr, paused ? "True" : "False");
}

// The pause menu is shown by a message and not through a pointer; the true it carries means open,
// and CloseAllUI sends false.
void UiManager::GoToPauseMenu() {
    PauseGame(true);
    if (Engine::GameObject* menu = defeatMenu.Get()) menu->SetActive(false);
    Dispatcher::Send(HEvent::UI_PAUSE_MENU, std::any(true));
}

void UiManager::CloseAllUI() {
    Dispatcher::Send(HEvent::UI_PAUSE_MENU, std::any(false));
    if (Engine::GameObject* menu = defeatMenu.Get()) menu->SetActive(false);
}

void UiManager::GoToLevel() {
    CloseAllUI();
    if (Engine::GameObject* ui = levelUI.Get()) ui->SetActive(true);
    if (UIHandler* host = _uiHandler.Get())
        if (Widget* info = host->GetPanelNamed("HPLevelInfo")) info->Show();
    PauseGame(false);
}

// Holds only the hero agents and raises the fight flag; the time scale isn't touched, so the rest
// of the scene's time runs on. The list is emptied first, so a second call doesn't enter an agent
// twice.
void UiManager::PauseInfo() {
    _navToResume.clear();
    if (Hooks().heroAgents)
        for (Engine::NavMeshAgent* agent : Hooks().heroAgents())
            if (agent) {
                agent->SetIsStopped(true);
                _navToResume.emplace_back(agent);
            }
    isFightStopped = true;
}

void UiManager::ResumeInfo() {
    // An agent destroyed in the meantime gives null and is passed over. Only agents stopped by
    // PauseInfo are set going again.
    for (auto& ref : _navToResume)
        if (Engine::NavMeshAgent* agent = ref.Get()) agent->SetIsStopped(false);
    _navToResume.clear();
    isFightStopped = false;
}

void UiManager::LoadScene(const std::string& name) {
    // Sent before the load is asked for, while the listeners of the present scene can still react.
    EventManager::TriggerEvent("SceneQuit", nullptr, "");
    Engine::Runtime::Current().LoadScene(name);
}

void UiManager::RestartLevel() { LoadScene(Engine::Runtime::Current().ActiveScene().name()); }

void UiManager::ResumeGame() {
    GoToLevel();
    PauseGame(false);
}

void UiManager::ExitFromLevel() { LoadScene(exitSceneName); }

void UiManager::Defeat(Engine::GameObject* /*obj*/, const std::string& /*param*/) {
    StartCoroutine(ShowMenuLater(false));
}

void UiManager::Victory(Engine::GameObject* /*obj*/, const std::string& /*param*/) {
    StartCoroutine(ShowMenuLater(true));
}

void UiManager::UnitKilled(Engine::GameObject* /*obj*/, const std::string& /*param*/) {}

// Defeat and victory share this path. The chosen menu has to be shown after CloseAllUI, which
// would otherwise hide the defeat menu again. A menu that isn't set is skipped, but the game still
// pauses.
Engine::Routine UiManager::ShowMenuLater(bool victory) {
    co_await Engine::WaitForSeconds{menuDisplayDelay};
    PauseGame(true);
    CloseAllUI();
    if (victory) {
        if (DataManager* data = DataManager::instance()) {
            const std::string level = Engine::Runtime::Current().ActiveScene().name();
            data->progress.lastCompetedLevel = level;
            std::vector<std::string>& opened = data->progress.openedLevels;
            // The level is added only once, so winning it again doesn't lengthen the list.
            if (std::find(opened.begin(), opened.end(), level) == opened.end()) opened.push_back(level);
        }
    }
    if (Engine::GameObject* menu = (victory ? victoryMenu : defeatMenu).Get()) {
        // The last sibling is drawn on top, so the menu covers the other panels beside it.
        menu->transform().SetAsLastSibling();
        menu->SetActive(true);
    }
}
