#pragma once

#include "castle/CoinsView.h"
#include "castle/SaverWallet.h"
#include "platform/core/Ref.h"

// The coin wallet over Saver::soft, one per level scene. Every change shows on
// the HUD's coin counter; every Add also counts, signed, towards the
// coin-earning quests.
class CoinsController : public SaverWallet {
public:
    explicit CoinsController(CoinsView* coinsView = nullptr);
    void Add(int amount) override;

protected:
    void Write(int value) override;

private:
    Engine::Ref<CoinsView> _coinsView;
};
