#pragma once

#include "castle/CoinsController.h"
#include "castle/GemsController.h"
#include "meta/PlayReward.h"
#include "meta/SceneWallets.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"
#include "shell/ui/Widget.h"

#include <memory>
#include <string>

namespace Engine {
class GameObject;
}

// Offers the coins the castle earned while the player was away, opened with
// [coins, isLongAgo] by the offline-income timer: taken once with the close
// button, doubled for a rewarded advert or tripled for gems. The first claim
// is the only one; each renews the offline-income stamp.
class HWWelcomeBack : public Widget {
public:
    static constexpr int kX3Price = 15;
    static constexpr const char* kPlacement = "WelcomeBack";

    Engine::Ref<Engine::Button> _btnClose, _btnAds, _btnGems;
    Engine::Ref<Engine::TextLabel> _businessText;
    Engine::Ref<PlayReward> _playReward;
    CoinsController* _coinsController = nullptr;
    GemsController* _gemsController = nullptr;
    int _coins = 0;
    bool _isLongAgo = false;
    bool clicked = false;

    void Awake() override;
    void Init(const ObjectArrayPtr& param) override;
    void Show() override;
    using Widget::Show;
    void Hide() override;

    void Claim();
    void ClaimX2();
    void ClaimX3();
    void OnAds();
    // Nothing calls it, and it does nothing.
    void DisableProffitButton() {}

    static std::string BusinessText(int coins);
    // The window's template.
    static void Build(Engine::GameObject& root);

private:
    void Pay(int coins);

    SceneWallets _wallets;
    bool _hidden = false;
};
