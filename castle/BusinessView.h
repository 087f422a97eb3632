#pragma once

#include "castle/CoinsController.h"
#include "castle/GemsController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"

#include <memory>
#include <string>

class BusinessManager;
class UIHandler;

// The older offline-income panel, kept beside the welcome-back window that
// replaced it (nothing opens it): offers the castle's income once, doubled or
// tripled for 5 gems, and renews the income stamp on a claim. Its wallets
// come from the scene's container, or are its own outside a level scene.
class BusinessView : public Engine::Component {
public:
    static constexpr int kX3Price = 5;

    Engine::Ref<Engine::TextLabel> BusinessText, BusinessText_button;
    int _coins = 0;
    Engine::Ref<Engine::Button> buttonGetPassiveProfit;
    Engine::Ref<Engine::TextLabel> textPassiveProfit;
    Engine::Ref<BusinessManager> businessManager;
    bool _isLongAgo = false;
    CoinsController* _coinsController = nullptr;
    GemsController* _gemsController = nullptr;
    Engine::Ref<::UIHandler> _uiHandler;

    void Awake() override;

    void Open(int coins, bool isLongAgo);
    void Claim();
    void ClaimX2();
    void ClaimX3();
    void ShowCoins(int count);
    void Close();
    void DisableProffitButton() {}

private:
    void Pay(int coins);

    std::unique_ptr<CoinsController> _ownCoins;
    std::unique_ptr<GemsController> _ownGems;
};
