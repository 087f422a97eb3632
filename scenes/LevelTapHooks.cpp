/*
 * Turns taps on the level map into windows by filling the static hook tables of the window host,
 * the battle input and the inventory. PickRuin answers with the object that carries the
 * RebuildView, which is where OpenRebuild looks for it. A tap that leads to no usable label opens
 * nothing.
 */
#include "scenes/LevelTapHooks.h"

#include "battle/UiManager.h"
#include "battle/UnitInfo.h"
#include "castle/RebuildView.h"
#include "heroes/HeroView.h"
#include "heroes/SpawnPoint.h"
#include "heroes/UnitInfoParamStatic.h"
#include "items/stowline/InventoryController.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "shell/GameData.h"
#include "shell/ui/UIHandler.h"

#include <any>
#include <memory>
#include <optional>
#include <vector>

namespace {

std::vector<Engine::NavMeshAgent*> HeroAgents() {
    std::vector<Engine::NavMeshAgent*> agents;
    if (!SpawnPoint::instance) return agents;
    // Heroes without an agent are left out, so callers can use the pointers unchecked.
    for (HeroView* hero : SpawnPoint::instance->ActiveEnemies())
        if (auto* agent = hero ? hero->gameObject().GetComponentInChildren<Engine::NavMeshAgent>(true) : nullptr)
            agents.push_back(agent);
    return agents;
}

std::optional<Engine::GameObject*> PickRuin(Engine::GameObject& hit) {
    // Searches upwards, because the tap may hit a child of the ruin. An empty optional means no
    // ruin was hit.
    if (auto* ruin = hit.GetComponentInParent<RebuildView>()) return &ruin->gameObject();
    return std::nullopt;
}

// A ruin opens its rebuild window once its hut has fallen (its tap area shows).
void OpenRebuild(UIHandler& host, Engine::GameObject* tapped) {
    RebuildView* ruin = tapped ? tapped->GetComponent<RebuildView>() : nullptr;
    Engine::GameObject* area = ruin ? ruin->_collider.Get() : nullptr;
    // Each step above falls through to null, so the one test of label covers no tap, no ruin, no
    // tap area, a hidden area and a missing label.
    UnitInfo* label = area && area->activeInHierarchy() ? area->GetComponent<UnitInfo>() : nullptr;
    if (!label || label->unitName == "Castle") return;
    host.CreateWindowNamed("HWReBildingInfo",
                           std::make_shared<ObjectArray>(ObjectArray{std::any(Engine::Ref<UnitInfo>(label)),
                                                                     std::any(Engine::Ref<RebuildView>(ruin))}));
}

// The castle opens the building list on its name plate's building; the
// kingdom sign the castle screen, from the second level on.
void OpenBuildInfo(UIHandler& host, Engine::GameObject* tapped) {
    const UnitInfo* label = tapped ? tapped->GetComponentInChildren<UnitInfo>() : nullptr;
    if (!label) return;
    if (label->unitName == "Castle") {
        host.CreateWindowNamed("HWBuildingInfo", std::make_shared<ObjectArray>(ObjectArray{label->primaryText}));
    } else if (label->unitName == "Kingdom") {
        // The saved level starts at 0, so on the first level the sign does nothing.
        if (Game::Data::saver && Game::Data::saver->level > 0) host.CreateWindowNamed("HWKingdom");
    }
}

}  // namespace

void InstallLevelTapHooks() {
    UIHandler::HookSet& host = UIHandler::Hooks();
    host.showRebuildInfo = OpenRebuild;
    host.showBuildInfo = OpenBuildInfo;
    UiManager::HookSet& input = UiManager::Hooks();
    input.heroAgents = HeroAgents;
    input.rebuild = PickRuin;
    // Builds a new context from the current static values on each call, so a change of hero shows
    // at the next one.
    Stowline::InventoryController::HeroHooks().heroContext = [] {
        return Stowline::InventoryController::HeroContext{UnitInfoParamStatic::IsHero, UnitInfoParamStatic::MinLevel,
                                                          UnitInfoParamStatic::Rank};
    };
}
