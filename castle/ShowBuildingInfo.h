#pragma once

#include "castle/BuildingParamInfo.h"
#include "castle/HWBuildingInfo.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/TextLabel.h"

#include <string>

namespace Stowline {
class ItemMergeInfo;
}
class UpgradeCastle;
struct UpgradeLevel;

// The earlier building list and upgrade panel. Its list works as the live
// window's; the offered level's values go straight into one widget per
// building kind, the buy button only raises OnUpgradeClick (a CastleUpgrader
// pays), and it sends no HUD events. Nothing in the game opens it.
class ShowBuildingInfo : public HWBuildingInfo {
public:
    // Current values, per building kind (`_castle` is the castle's).
    Engine::Ref<BuildingParamInfo> _mill, _tax, _house, _warrior, _forge;
    // The offered level's values, per building kind (`_castleBonus` is the castle's).
    Engine::Ref<BuildingParamInfo> _millBonus, _taxBonus, _houseBonus, _warriorBonus, _forgeBonus;
    Engine::Ref<Engine::GameObject> _none;
    Engine::Ref<Engine::TextLabel> _info2, _buttonText, _price;
    Engine::Sprite _noMoney, _HasMoney;
    Engine::Ref<Stowline::ItemMergeInfo> _mergeInfo;
    // The building and the offered level of a tap on the buy button.
    Engine::Event<const UpgradeCastle*, int> OnUpgradeClick;

    void Awake() override;
    void Init(const ObjectArrayPtr& param) override;
    void Show() override { Widget::Show(); }
    void Hide() override { Widget::Hide(); }

    void UpdateUpgrades() override;
    void UpgradeClick() override;
    void ClickTraining() override;
    void HideUnitInfo() override;
    void UpdateCurParam() override;

    // "+5 <sprite=2>" for people, else "+5 <sprite=0>" for coins, else
    // "-5 <sprite=3>s" for time; "" for none.
    static std::string GenerateBonusText(const UpgradeLevel& u);

protected:
    void ShowUpgradeView(const UpgradeCastle* b, int i) override;
};

class CastleView;
class CoinsController;

// Pays for what the earlier building panel asks: the price in coins, then the
// building's next level.
class CastleUpgrader {
public:
    CastleUpgrader(CastleView* castleView, CoinsController* coinsController, ShowBuildingInfo* showBuildingInfo);
    ~CastleUpgrader();
    CastleUpgrader(const CastleUpgrader&) = delete;
    CastleUpgrader& operator=(const CastleUpgrader&) = delete;

    void BuyUpgrade(const UpgradeCastle* b, int i);

private:
    Engine::Ref<CastleView> _castleView;
    CoinsController* _coinsController = nullptr;
    Engine::Ref<ShowBuildingInfo> _showBuildingInfo;
};
