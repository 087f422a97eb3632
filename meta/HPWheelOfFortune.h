#pragma once

#include "meta/ChestStore.h"
#include "meta/ItemFortuneData.h"
#include "meta/PlayReward.h"
#include "meta/RouletteControl.h"
#include "meta/SceneWallets.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"
#include "shell/ui/Widget.h"

#include <array>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}
class CoinsController;
class GemsController;

// What one opening of the wheel offers: the one button to show (a part of
// its name), the board's text and the line under it (hidden when empty).
struct WheelData {
    std::string button;
    std::string description;
    std::string label;
};

// One slot view: its image shows the prize icon and the text label of its
// first child the prize text.
class ItemFortune : public Engine::Component {
public:
    void Set(const ItemFortuneData& prize);
};

// The wheel of fortune, a panel of the level scene: opened by its HUD icon
// with a WheelData, it offers one kind of spin (free, advert or 5 gems). A
// spin draws the prize by weight, turns the wheel to its slot and offers the
// reward button, which pays and closes. The close button is hidden from the
// spin's start until the reward is taken; a prize drawn and not yet taken is
// paid when the panel closes anyway.
class HPWheelOfFortune : public Widget {
public:
    static constexpr int kSpinPrice = 5;
    static constexpr const char* kPlacement = "WheelOfFortune";
    static constexpr float kCloseLead = 0.85f;

    Engine::Ref<Engine::Button> _btnClose, _btnAds, _btnBuy, _btnFree, _btnGetReward;
    std::array<Engine::Ref<Engine::Button>, 4> _buttons;  // ads, buy, free, get reward
    Engine::Ref<Engine::TextLabel> _description, _labelInfo;
    WheelOfFortuneData _fortuneData;
    Engine::Ref<RouletteControl> _rouletteControll;
    Engine::Ref<PlayReward> _playReward;
    std::vector<Engine::Ref<ItemFortune>> _items;
    ChestStore _chestStore;
    GemsController* _gemsController = nullptr;
    CoinsController* _coinsController = nullptr;
    // Shown while the panel is open.
    Engine::Ref<Engine::GameObject> _content;
    ItemFortuneData _item;
    bool isClosing = true;

    void Awake() override;
    void OnDestroy() override;
    void Init(const ObjectArrayPtr& param) override;
    void Show() override;
    using Widget::Show;
    void Hide() override;

    void ShowButton(const std::string& name);
    void BoardTextUpdate(const std::string& description, const std::string& label);
    void OnFree();
    void OnAds();
    void OnBuy();
    void OnEnd(int slot);
    void OnGetReward();
    int RewardId();
    void GetReward(const ItemFortuneData& prize);
    void OpenFeedback();
    void ShowHidePlayerHud(bool show);
    // A prize drawn and not yet taken.
    bool RewardPending() const { return _pending; }

private:
    Engine::Routine AfterClose(float seconds);
    void SetCloseShown(bool on);

    SceneWallets _wallets;
    bool _pending = false;
};
