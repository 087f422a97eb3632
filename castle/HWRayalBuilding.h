#pragma once

#include "castle/BuildingParamInfo.h"
#include "castle/BuildingSkinsData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"
#include "shell/ui/HButton.h"
#include "shell/ui/Widget.h"

#include <string>
#include <utility>

class CoinsController;
class UpgradeCastle;

// The royal building window of one castle-screen building, opened with
// [building id]: its next level with price and value lines, built or upgraded
// for coins up to level index 19 (a level above the castle's reads
// "Upgrade\nCastle" and cannot be bought), and the way to its skins.
class HWRayalBuilding : public Widget {
public:
    static constexpr int kTopLevel = 19;

    Engine::Ref<BuildingParamInfo> _paramCurrent, _paramBonus;
    Engine::Ref<Engine::Button> _btnClose;
    Engine::Ref<HButton> _btnBuild, _btnUpgrade;
    Engine::Ref<Engine::TextLabel> _header, _levelNumb, _description;
    Engine::Ref<Engine::Image> _strip;
    Engine::Sprite _greenStrip, _darkStrip;
    Engine::Ref<Engine::Image> _icon;
    Engine::Ref<Engine::Button> _btnChangeSkin;
    const BuildingSkinsData* _buildingSkins = nullptr;
    Engine::Ref<Engine::GameObject> _handUpgradeButton;
    CoinsController* _coinsController = nullptr;

    Engine::Button* btnClose() const { return _btnClose.Get(); }
    Engine::GameObject* handUpgradeButton() const { return _handUpgradeButton.Get(); }
    const std::pair<const UpgradeCastle*, int>& LastUpgradeCastle() const { return _lastUpgradeCastle; }
    const std::string& UnitName() const { return _unitName; }
    bool IsClosing() const { return _isClosing; }

    using Widget::Show;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Init(const ObjectArrayPtr& param) override;
    void Show() override;
    void Hide() override;

    void UpdateUpgrades();
    void OnBuild() { BuyUpgrade(); }
    void OnUpgrade() { BuyUpgrade(); }
    void OnChangeSkin();

private:
    void OnUpgradeBuilding(const std::any& id);
    void ShowUpgradeView(const UpgradeCastle* b, int i);
    void BuyUpgrade();
    void OnClose() { Hide(); }
    Engine::Routine ReleaseBuy();

    bool _isClosing = false;
    bool _buying = false;
    bool _subscribed = false;
    std::pair<const UpgradeCastle*, int> _lastUpgradeCastle{nullptr, 0};
    std::string _unitName;
};
