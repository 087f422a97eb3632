#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/ui/UISystem.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class UIHandler;
namespace Engine {
class Collider2D;
}

// The battle input and pause of a level scene. Each short tap becomes one
// string-bus event: "UserClick" with the picked world object (or none) or
// "UserUiClick" with the first "ActionIcon" element under the pointer; a
// gesture of more than 50 px raises nothing. It runs the pause (window at
// once, time scale 0 and "GamePaused" 0.6 s later), the info pause that
// holds the heroes' agents, and the scene exits "Back" and "Restart".
class UiManager : public Engine::Component {
public:
    static constexpr float kDragPixels = 50;
    static constexpr float kPauseDelay = 0.6f;

    static inline Engine::Ref<UiManager> instance;
    // Held by the info pause; every new UiManager starts it false.
    static inline bool isFightStopped = false;

    std::string exitSceneName;
    Engine::Ref<Engine::GameObject> defeatMenu, victoryMenu, levelUI;
    float menuDisplayDelay = 1;
    bool paused = false;

    // Picks and hero lists of types above the battle, held by the level scene
    // and filled by its builder (rebuild, heroAgents). A pick hook answers for
    // the collider's object and its parents: nothing when the rule does not
    // apply, else the picked object (may be none). A tower of the older
    // design (same folder) is picked without a hook.
    struct HookSet {
        std::function<std::optional<Engine::GameObject*>(Engine::GameObject&)> rebuild, obstacle, healHome;
        // The navigation agents of the heroes on the field.
        std::function<std::vector<Engine::NavMeshAgent*>()> heroAgents;
    };
    static HookSet& Hooks();

    // The object a world tap picks from the colliders under it, in order.
    static Engine::GameObject* GetHittedObject(const std::vector<Engine::Collider2D*>& hits);

    void PauseGame(bool pause);
    void PauseMenuDelay();
    void GoToPauseMenu();
    void GoToLevel();
    void PauseInfo();
    void ResumeInfo();
    void LoadScene(const std::string& name);
    void RestartLevel();
    // GoToLevel, then the pause released at once.
    void ResumeGame();
    void ExitFromLevel();
    void ButtonPressed(Engine::GameObject* obj, const std::string& name);
    // The older win/lose flow: after menuDisplayDelay (scaled) the game pauses,
    // every pause window closes and defeatMenu, or victoryMenu with the level
    // recorded as completed and opened, shows. "UnitKilled" changes nothing.
    void Defeat(Engine::GameObject* obj, const std::string& param);
    void Victory(Engine::GameObject* obj, const std::string& param);
    void UnitKilled(Engine::GameObject* obj, const std::string& param);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    Engine::GameObject* PickWorld(Engine::Vector2 window) const;
    // The first interface element tagged "ActionIcon" among the hits.
    static Engine::GameObject* FirstActionIcon(const std::vector<Engine::GameObject*>& hits);
    void CloseAllUI();
    Engine::Routine DelayedPause();
    Engine::Routine ShowMenuLater(bool victory);

    Engine::Ref<UIHandler> _uiHandler;
    Engine::Ref<Engine::GameObject> hittedObjDown;
    Engine::Vector2 dragOrigin;
    bool _pTmp = false;
    std::vector<Engine::Ref<Engine::NavMeshAgent>> _navToResume;
};
