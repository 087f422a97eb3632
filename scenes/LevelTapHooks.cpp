#include "scenes/LevelTapHooks.h"

#include "battle/UiManager.h"
#include "castle/RebuildView.h"
#include "heroes/HeroView.h"
#include "heroes/SpawnPoint.h"
#include "heroes/UnitInfoParamStatic.h"
#include "items/stowline/InventoryController.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"

#include <optional>
#include <vector>

namespace {

std::vector<Engine::NavMeshAgent*> HeroAgents() {
    std::vector<Engine::NavMeshAgent*> agents;
    if (!SpawnPoint::instance) return agents;
    for (HeroView* hero : SpawnPoint::instance->ActiveEnemies())
        if (auto* agent = hero ? hero->gameObject().GetComponentInChildren<Engine::NavMeshAgent>(true) : nullptr)
            agents.push_back(agent);
    return agents;
}

std::optional<Engine::GameObject*> PickRuin(Engine::GameObject& hit) {
    if (auto* ruin = hit.GetComponentInParent<RebuildView>()) return &ruin->gameObject();
    return std::nullopt;
}

}  // namespace

void InstallLevelTapHooks() {
    UiManager::HookSet& input = UiManager::Hooks();
    input.heroAgents = HeroAgents;
    input.rebuild = PickRuin;
    Stowline::InventoryController::HeroHooks().heroContext = [] {
        return Stowline::InventoryController::HeroContext{UnitInfoParamStatic::IsHero, UnitInfoParamStatic::MinLevel,
                                                          UnitInfoParamStatic::Rank};
    };
}
