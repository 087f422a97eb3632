/*
 * Fills the castle's wallets from the save when a level starts and counts finished spawners down
 * to "Victory". Inject supplies the wallets before Start uses them, and the event listeners live
 * only while the component is enabled.
 */
#include "scenes/LevelManager.h"

#include "battle/UiManager.h"
#include "castle/CoinsController.h"
#include "castle/GemsController.h"
#include "castle/PickController.h"
#include "heroes/SpawnPoint.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/di/DiContainer.h"
#include "shell/EventManager.h"
#include "shell/GameData.h"

void LevelManager::Inject(Engine::DiContainer& container) {
    // A controller that is already set is kept, so a caller can assign its own before injection.
    if (!_coinsController) _coinsController = container.TryResolve<CoinsController>();
    if (!_gemsController) _gemsController = container.TryResolve<GemsController>();
    if (!_pickController) _pickController = container.TryResolve<PickController>();
}

void LevelManager::Start() {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    uiManager = runtime.FindObjectOfType<UiManager>();
    // The count is taken once, so spawn points created later are not included. It is set before
    // the save is checked, so it holds without a save too, while the wallets then stay untouched.
    spawnNumbers = static_cast<int>(runtime.FindObjectsOfType<SpawnPoint>().size());
    if (spawnNumbers == 0) Engine::Log::Error("Have no spawners", Name());
    const Saver* saver = Game::Data::saver;
    if (!saver) return;
    if (_coinsController) _coinsController->Set(saver->soft);
    if (_gemsController) _gemsController->Set(saver->hard);
    if (_pickController) _pickController->Set(saver->picks);
}

void LevelManager::OnEnable() {
    EventManager::StartListening("Captured", EventListener(this, &LevelManager::Captured));
    EventManager::StartListening("AllEnemiesAreDead", EventListener(this, &LevelManager::AllEnemiesAreDead));
}

void LevelManager::OnDisable() {
    // The listener is built from the same object and method as in OnEnable, so that it matches the
    // one registered there.
    EventManager::StopListening("Captured", EventListener(this, &LevelManager::Captured));
    EventManager::StopListening("AllEnemiesAreDead", EventListener(this, &LevelManager::AllEnemiesAreDead));
}

void LevelManager::Captured(Engine::GameObject*, const std::string&) {}

void LevelManager::AllEnemiesAreDead(Engine::GameObject*, const std::string&) {
    // With two spawners the first report leaves 1 and the second leaves 0, which raises the event.
    --spawnNumbers;
    if (spawnNumbers <= 0 && !triggered) EventManager::TriggerEvent("Victory", nullptr, "");
}
