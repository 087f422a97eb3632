/*
 * Runs start-up as one coroutine that ends in a scene load. The published save is read only after
 * the wait, so it may still be missing while the bar fills.
 */
#include "shell/PreloaderController.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "shell/GameData.h"
#include "shell/LevelSceneName.h"

using namespace Engine;

void PreloaderController::Start() { StartCoroutine(LoadAsyncMain()); }

Routine PreloaderController::LoadAsyncMain() {
    if (LoadingBar* bar = _loadingBar.Get()) bar->SetValue(0.9f, false);
    if (!readyToLoad)
        Log::Error("The loading screen was handed no readiness check; it does not wait", gameObject().Name());
    else
        while (!readyToLoad()) co_await NextFrame{};
    // The bar is fetched again because frames may have passed since the first use.
    if (LoadingBar* bar = _loadingBar.Get()) bar->SetValue(1.0f, true);
    if (!Game::Data::saver) {
        Log::Error("No save record is published; start-up ends", gameObject().Name());
        co_return;
    }
    Runtime::Current().LoadScene(LevelSceneName(Game::Data::saver->level));
}
