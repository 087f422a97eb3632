/*
 * Fills a panel with the offer to rebuild a ruin and carries out the purchase. A tap reaches
 * UserClick, which hides the panel and, for a ruin, calls ShowUnitInfo; that stores the building's
 * name and the ruin for UpgradeClick to use later. UpgradeClick looks the building and its price
 * up again and takes the coins before it changes anything else, so a refused payment leaves ruin,
 * castle and save as they were.
 */
#include "castle/ShowReBuildingInfo.h"

#include "battle/UnitInfo.h"
#include "castle/CastleHooks.h"
#include "castle/CastleView.h"
#include "castle/CastleWindowsCommon.h"
#include "castle/CoinsController.h"
#include "castle/PriceUtils.h"
#include "castle/ShowBuildingInfo.h"
#include "castle/UpgradeCastle.h"
#include "services/AnalyticsMediatorManager.h"
#include "shell/EventManager.h"
#include "shell/GameData.h"

namespace {

constexpr int kStoreSeconds = 25;  // the store line: this many seconds of income

}  // namespace

// Names must match exactly. The 0 for other buildings also makes ShowUnitInfo hide the mine's
// line.
int ShowReBuildingInfo::MineIncome(const std::string& id) {
    if (id == "Copper") return 15;
    if (id == "Silver") return 35;
    if (id == "Gold") return 75;
    return 0;
}

void ShowReBuildingInfo::Awake() {
    s_instance = this;
    if (!_coinsController) _coinsController = CastleWindowsCommon::SceneCoins();
    if (Engine::Button* buy = _buyUpgrade.Get())
        buy->onClick += Engine::Delegate<>(this, &ShowReBuildingInfo::UpgradeClick);
}

// Hiding waits for Start, when Awake has already published the instance and connected the button.
void ShowReBuildingInfo::Start() { Hide(); }

void ShowReBuildingInfo::OnDestroy() {
    // It never starts listening; a scene that subscribes it is answered here.
    EventManager::StopListening("UserClick", EventListener(this, &ShowReBuildingInfo::UserClick));
    if (s_instance.Get() == this) s_instance.Reset();
}

void ShowReBuildingInfo::UserClick(Engine::GameObject* object, const std::string&) {
    // Hidden first, so a tap on anything else closes the panel; ShowUnitInfo switches it on again
    // for a ruin.
    Hide();
    if (!object) return;
    auto* ruin = object->GetComponent<RebuildView>();
    const UnitInfo* unit = object->GetComponentInChildren<UnitInfo>(true);
    if (ruin && unit && unit->unitName != "Castle") ShowUnitInfo(*unit, ruin);
}

void ShowReBuildingInfo::ShowUnitInfo(const UnitInfo& unit, RebuildView* rebuildView) {
    _rv = rebuildView;
    _unitName = unit.unitName;
    const CastleView* castle = CastleView::instance();
    const UpgradeCastle* b = castle ? castle->Get(_unitName) : nullptr;
    if (auto* t = _levelText.Get()) t->SetText("Lvl. 1");
    if (auto* t = _name.Get()) t->SetText("Rebuild to " + (b ? b->NameToShow : _unitName));
    if (auto* t = _desc.Get()) t->SetText(b ? b->Desc : std::string());
    if (auto* picture = icon.Get(); picture && b) picture->SetSprite(b->IconDark);
    // Price of level 0, or 0 when the castle does not know the name. UpgradeClick refuses such a
    // building, so that 0 is never charged.
    const int price = b && b->upgradeLevel ? b->upgradeLevel->GetPrice(0) : 0;
    const bool affordable = CastleWindowsCommon::SavedCoins() >= price;
    if (auto* t = _price.Get()) t->SetText(PriceUtils::ConvrsionMoneyText(price));
    // Only the picture changes; the button still reacts, and Spend decides whether the purchase
    // goes through.
    if (Engine::Button* buy = _buyUpgrade.Get())
        if (auto* picture = buy->GetComponent<Engine::Image>()) picture->SetSprite(affordable ? _HasMoney : _noMoney);

    const int income = MineIncome(_unitName);
    // For "Copper" the line reads +15/sec and the store +375, which is 15 * 25.
    if (BuildingParamInfo* mill = _mill.Get()) {
        mill->gameObject().SetActive(income > 0);
        if (income > 0)
            mill->Init("<sprite=0><size=36> +" + std::to_string(income) + "/sec",
                       "+" + std::to_string(income * kStoreSeconds), "");
    }
    if (BuildingParamInfo* warrior = _warrior.Get()) warrior->gameObject().SetActive(_unitName == "Barracks");
    if (CastleHooks::Get().tutorRebuildPopUpShow) CastleHooks::Get().tutorRebuildPopUpShow();
    // Comes last, so the panel appears with its texts already filled in.
    gameObject().SetActive(true);
}

void ShowReBuildingInfo::UpgradeClick() {
    CastleView* castle = CastleView::instance();
    Saver* saver = Game::Data::saver;
    const UpgradeCastle* b = castle ? castle->Get(_unitName) : nullptr;
    // Checked before Spend, so no coins are taken for a purchase that could not be completed.
    if (!b || !b->upgradeLevel || !saver || !_coinsController) return;
    const int cost = b->upgradeLevel->GetPrice(0);
    if (!_coinsController->Spend(cost)) return;
    // A building that already has a slot is not bought a second time.
    if (!CastleWindowsCommon::Slot(_unitName)) castle->Buy(_unitName);
    saver->rebuilded.push_back(_unitName);
    // The ruin may be gone since the panel opened; the name is already saved as rebuilt either
    // way.
    if (RebuildView* ruin = _rv.Get()) ruin->Rebuild(true);
    if (CastleHooks::Get().tutorRebuildClick) CastleHooks::Get().tutorRebuildClick(true);
    Hide();
    // Sent after the payment, so the reported balance is what remains.
    AnalyticsMediatorManager::SpendHard(_unitName, cost, CurrencyType::other, "Rebuild",
                                        CastleWindowsCommon::SavedCoins());
}

void ShowReBuildingInfo::UpdateUpgrades() {
    if (auto* t = _info2.Get()) t->SetText("    " + std::to_string(CastleWindowsCommon::CastleLevel()));
    for (auto& entry : UpgradeButtons)
        if (UpgradeButton* e = entry.Get()) Engine::Object::Destroy(&e->gameObject());
    // The references go together with their objects, so a second call finds nothing to destroy.
    UpgradeButtons.clear();
    if (Engine::GameObject* panel = _upgradePanel.Get()) panel->SetActive(false);
}

std::string ShowReBuildingInfo::GenerateBonusText(const UpgradeLevel& u) {
    return ShowBuildingInfo::GenerateBonusText(u);
}
