/*
 * Takes both wallets from the scene's container and makes an own one for each it lacks, so after
 * Resolve neither pointer is null.
 */
#include "meta/SceneWallets.h"

#include "platform/core/Runtime.h"
#include "platform/di/SceneContext.h"

void SceneWallets::Resolve() {
    if (auto* context = Engine::Runtime::Current().FindObjectOfType<Engine::SceneContext>()) {
        coins = context->Container().TryResolve<CoinsController>();
        gems = context->Container().TryResolve<GemsController>();
    }
    if (!coins) coins = (ownCoins_ = std::make_unique<CoinsController>()).get();
    if (!gems) gems = (ownGems_ = std::make_unique<GemsController>()).get();
}
