/*
 * Checks at intervals which castle upgrades the coin wallet can pay and announces the result. Tick
 * counts the calls and runs Check on every 15th; Check rebuilds the shared static list and flag
 * from the castle model's offers, then sends one event for each of the two coin bonuses. Click is
 * separate and opens the building window.
 */
#include "castle/CastleButton.h"

#include "castle/BonusType.h"
#include "castle/CastleView.h"
#include "castle/CoinsController.h"
#include "platform/core/Runtime.h"
#include "platform/di/DiContainer.h"
#include "shell/Dispatcher.h"
#include "shell/GameData.h"
#include "shell/ui/UIHandler.h"

namespace {

constexpr int kTicksPerCheck = 15;

// The pointer leads into the save's slot list and holds only until that list changes, so it must
// not be kept between ticks.
const SavedSlot* CastleSlot() {
    if (const Saver* saver = Game::Data::saver)
        for (const SavedSlot& s : saver->savedSlots)
            if (s.name == "Castle") return &s;
    return nullptr;
}

}  // namespace

CastleButton::CastleButton(CoinsController* coinsController, CastleView* castleView)
    : _coinsController(coinsController), _castleView(castleView) {}

CastleButton::CastleButton(Engine::DiContainer& container)
    : CastleButton(container.Resolve<CoinsController>(), container.Resolve<CastleView>()) {}

void CastleButton::Tick() {
    // Once found, the slot is not searched for here again.
    if (!_castleSlotFound) _castleSlotFound = CastleSlot() != nullptr;
    // The counter runs from 0, so 14 calls return here and the 15th goes on to the check.
    if (_ticks++ != kTicksPerCheck - 1) return;
    Check();
    _ticks = 0;
}

void CastleButton::Check() {
    canBuild.clear();
    HasMoney = false;
    if (CastleView* view = _castleView.Get(); view && _coinsController) {
        // The slot is looked up again: the save's slot list may have moved in memory.
        const SavedSlot* castle = _castleSlotFound ? CastleSlot() : nullptr;
        for (const auto& [definition, level] : view->GetUpgrades()) {
            if (definition->Name == "School") continue;
            // A castle saved at level 1 holds back an offer of level 2 for another building.
            // Without a saved castle there is no such limit, and the price alone decides.
            if (definition->Name != "Castle" && castle && castle->level < level) continue;
            if (definition->upgradeLevel && _coinsController->Has(definition->upgradeLevel->GetPrice(level))) {
                canBuild.push_back(definition->Name);
                HasMoney = true;
            }
        }
    }
    const HEvent e = HasMoney ? HEvent::ON_CHANCE_DOWN : HEvent::ON_CHANCE_UP;
    Dispatcher::Send(e, std::any(BonusType::CASTLE_BOOST));
    Dispatcher::Send(e, std::any(BonusType::EXTRA_INCOME));
}

void CastleButton::Click() {
    if (UIHandler* ui = Engine::Runtime::Current().FindObjectOfType<UIHandler>(true))
        ui->CreateWindowNamed("HWBuildingInfo", std::make_shared<ObjectArray>(ObjectArray{std::string("Castle")}));
}
