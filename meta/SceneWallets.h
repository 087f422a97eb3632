#pragma once

#include "castle/CoinsController.h"
#include "castle/GemsController.h"

#include <memory>

// The coin and gem wallets a meta window pays from: the level scene's, from
// its container; a window made outside a level scene (a test, a sample) keeps
// wallets of its own so it still works. Owned by the window.
struct SceneWallets {
    CoinsController* coins = nullptr;
    GemsController* gems = nullptr;

    void Resolve();

private:
    std::unique_ptr<CoinsController> ownCoins_;
    std::unique_ptr<GemsController> ownGems_;
};
