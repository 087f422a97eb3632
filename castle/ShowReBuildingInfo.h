#pragma once

#include "castle/BuildingParamInfo.h"
#include "castle/RebuildView.h"
#include "castle/UpgradeButton.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"

#include <string>
#include <vector>

class CoinsController;
class UnitInfo;
class UpgradeCastle;
struct UpgradeLevel;

// The earlier rebuild panel, placed in a scene and hidden until a ruin's name
// plate is shown in it: it always offers the rebuild, at the level-0 price
// and with fixed mine incomes, and rebuilds without the quest, the free tax
// office or the tutorial's discount. Nothing in the game places it.
class ShowReBuildingInfo : public Engine::Component {
public:
    static ShowReBuildingInfo* instance() { return s_instance.Get(); }

    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::TextLabel> _levelText, _name, _desc, _price, _info2;
    Engine::Ref<Engine::Button> _buyUpgrade;
    Engine::Sprite _noMoney, _HasMoney;
    Engine::Ref<BuildingParamInfo> _mill, _warrior;
    Engine::Ref<Engine::GameObject> _upgradePanel;
    std::vector<Engine::Ref<UpgradeButton>> UpgradeButtons;
    Engine::Ref<RebuildView> _rv;
    std::string _unitName;
    CoinsController* _coinsController = nullptr;
    Engine::Event<const UpgradeCastle*, int> OnUpgradeClick;

    Engine::Button* BuyUpgrade() const { return _buyUpgrade.Get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // A tap on a scene object: a ruin's name plate (not the castle's) opens
    // its rebuild offer; anything else only hides the panel.
    void UserClick(Engine::GameObject* object, const std::string& text);
    void ShowUnitInfo(const UnitInfo& unit, RebuildView* rebuildView);
    void UpgradeClick();
    void UpdateUpgrades();
    static std::string GenerateBonusText(const UpgradeLevel& u);

    // The fixed coins per second the panel shows for a mine; 0 for others.
    static int MineIncome(const std::string& id);

private:
    void Hide() { gameObject().SetActive(false); }

    static inline Engine::Ref<ShowReBuildingInfo> s_instance;
};
