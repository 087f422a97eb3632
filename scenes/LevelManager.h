#pragma once

#include "battle/TowerDefence.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/di/IInjectable.h"

#include <string>
#include <vector>

namespace Engine {
class GameObject;
}
class IResourceController;
class UiManager;

// The level's start: the coin, gem and pickaxe wallets take the saved
// amounts, and the hero factories are counted. The win and lose settings
// are kept from the older tower-defence flow, whose "AllEnemiesAreDead"
// raises "Victory" once every factory has reported it. It sits with the
// scenes because it reads the castle's wallets and the heroes' factory. The
// allowed tower and spell templates (TowerDefenceLevel) are that flow's too.
class LevelManager : public Engine::Component, public Engine::IInjectable, public TowerDefenceLevel {
public:
    IResourceController* _coinsController = nullptr;
    IResourceController* _gemsController = nullptr;
    IResourceController* _pickController = nullptr;
    std::string levelUiSceneName;
    int goldAmount = 20;
    int defeatAttempts = 1;
    std::vector<Engine::Ref<Engine::GameObject>> allowedEnemies;
    int beforeLooseCounter = 0;
    Engine::Ref<UiManager> uiManager;
    int spawnNumbers = 0;
    bool triggered = false;

    void Inject(Engine::DiContainer& container) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void Captured(Engine::GameObject* obj, const std::string& param);
    void AllEnemiesAreDead(Engine::GameObject* obj, const std::string& param);
};
