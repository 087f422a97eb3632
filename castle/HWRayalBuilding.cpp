/*
 * Keeps one window in step with one building through a cached offer: the building's data and the
 * level index it can go to next. UpdateUpgrades looks that offer up in CastleView by _unitName,
 * ShowUpgradeView draws it, and BuyUpgrade charges for the same pair, so the price shown and the
 * price paid come from the same GetPrice(i). Buying doesn't redraw the window itself; a refresh
 * comes from the Dispatcher::OnUpgradeBuilding event when it carries this building's id. Init has
 * to set the id before any of this finds an offer.
 */
#include "castle/HWRayalBuilding.h"

#include "castle/CastleHooks.h"
#include "castle/CastleView.h"
#include "castle/CastleWindowsCommon.h"
#include "castle/CoinsController.h"
#include "castle/IBuildingValues.h"
#include "castle/UpgradeCastle.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/ui/UIArmature.h"
#include "services/AnalyticsMediatorManager.h"
#include "shell/EventManager.h"
#include "shell/ui/UIHandler.h"

#include <memory>

namespace {

constexpr float kTapGuardSeconds = 0.25f;

// Linear search by exact id. The result points into the data's own list, so it must not be kept
// longer than that list; null means no data or no skins for this id.
const BuildingSkinsData::Building* SkinEntry(const BuildingSkinsData* data, const std::string& id) {
    if (!data) return nullptr;
    for (const auto& b : data->Buildings())
        if (b.id == id) return &b;
    return nullptr;
}

}  // namespace

void HWRayalBuilding::Awake() {
    Widget::Awake();
    // A controller that is already set wins; the scene is asked only when there is none.
    if (!_coinsController) _coinsController = CastleWindowsCommon::SceneCoins();
    if (auto* b = _btnClose.Get()) b->onClick += Engine::Delegate<>(this, &HWRayalBuilding::OnClose);
    if (HButton* b = _btnBuild.Get(); b && b->_button)
        b->_button->onClick += Engine::Delegate<>(this, &HWRayalBuilding::OnBuild);
    if (HButton* b = _btnUpgrade.Get(); b && b->_button)
        b->_button->onClick += Engine::Delegate<>(this, &HWRayalBuilding::OnUpgrade);
    if (auto* b = _btnChangeSkin.Get()) b->onClick += Engine::Delegate<>(this, &HWRayalBuilding::OnChangeSkin);
}

void HWRayalBuilding::OnEnable() {
    // Enabling can happen more than once, and a second subscription would refresh the window twice
    // per event. The handler is removed in OnDestroy, not on disable, so one subscription lasts
    // the window's whole life.
    if (_subscribed) return;
    _subscribed = true;
    Dispatcher::OnUpgradeBuilding += Engine::Delegate<const std::any&>(this, &HWRayalBuilding::OnUpgradeBuilding);
}

void HWRayalBuilding::OnDestroy() {
    Dispatcher::OnUpgradeBuilding -= Engine::Delegate<const std::any&>(this, &HWRayalBuilding::OnUpgradeBuilding);
}

void HWRayalBuilding::Init(const ObjectArrayPtr& param) {
    // Without a string argument the previous id stays, and the lookup below runs with it.
    if (const auto* id = CastleWindowsCommon::Arg<std::string>(param, 0)) _unitName = *id;
    UpdateUpgrades();
}

void HWRayalBuilding::Show() {
    Widget::Show();
    Widget::HideHUD();
}

void HWRayalBuilding::Hide() {
    // Makes closing a one-time step: a second call would show the HUD and ask for destruction
    // again.
    if (_isClosing) return;
    _isClosing = true;
    Widget::Hide();
    Widget::ShowHUD();
    DestroyAfterClose();
}

void HWRayalBuilding::OnUpgradeBuilding(const std::any& id) {
    // The pointer form of any_cast gives null for a payload of another type instead of throwing,
    // so foreign payloads and other buildings' ids are ignored.
    if (const auto* name = std::any_cast<std::string>(&id); name && *name == _unitName) UpdateUpgrades();
}

void HWRayalBuilding::UpdateUpgrades() {
    // Cleared first, so a building that no longer has an offer leaves a null entry, which
    // BuyUpgrade refuses.
    _lastUpgradeCastle = {nullptr, 0};
    if (const CastleView* castle = CastleView::instance())
        for (const auto& offer : castle->GetUpgrades())
            if (offer.first->Name == _unitName) {
                _lastUpgradeCastle = offer;
                break;
            }
    ShowUpgradeView(_lastUpgradeCastle.first, _lastUpgradeCastle.second);
}

void HWRayalBuilding::ShowUpgradeView(const UpgradeCastle* b, int i) {
    // The limit is inclusive: index 19 is still drawn, 20 is not.
    if (!b || i > kTopLevel) return;
    EventManager::TriggerEvent("UserUiClick", nullptr, "");
    // Both buttons go off before one is chosen, because a refresh may switch from Build to
    // Upgrade.
    if (HButton* build = _btnBuild.Get()) build->gameObject().SetActive(false);
    if (HButton* upgrade = _btnUpgrade.Get()) upgrade->gameObject().SetActive(false);
    // A building other than the castle may not pass the castle's level. With i = 3 and castle
    // level 2, 2 < 3 holds and the Build button is used as the blocked one; at castle level 3 the
    // Upgrade button is used. For i = 0 it is the Build button in either case.
    const bool needCastle = b->Name != "Castle" && CastleWindowsCommon::CastleLevel() < i;
    HButton* active = i < 1 || needCastle ? _btnBuild.Get() : _btnUpgrade.Get();
    if (active) active->gameObject().SetActive(true);

    if (auto* icon = _icon.Get()) {
        icon->SetSprite(b->IconDark);
        const SavedSlot* slot = CastleWindowsCommon::Slot(_unitName);
        // The chosen skin replaces the default icon only if its index lies inside the skin list; a
        // negative or too large index keeps IconDark.
        if (const auto* entry = SkinEntry(_buildingSkins, _unitName);
            entry && slot && slot->selected >= 0 && slot->selected < static_cast<int>(entry->skins.size()))
            icon->SetSprite(entry->skins[static_cast<size_t>(slot->selected)].sprite);
    }

    const int price = b->upgradeLevel ? b->upgradeLevel->GetPrice(i) : 0;
    const bool affordable = CastleWindowsCommon::SavedCoins() >= price;
    if (active) {
        active->SetPrice(CastleWindowsCommon::PriceText(price, affordable));
        if (!affordable) {
            if (auto* arm = active->gameObject().GetComponentInChildren<Engine::UIArmature>(true))
                arm->gameObject().SetActive(false);
        }
        active->ChangeState(affordable ? ButtonState::NORMAL : ButtonState::DISABLED);
    }
    if (auto* strip = _strip.Get()) strip->SetSprite(affordable ? _greenStrip : _darkStrip);
    const IBuildingValues* f = CastleWindowsCommon::Formatter(b->Name);
    if (auto* bonus = _paramBonus.Get(); bonus && f) bonus->Init(f->Get(i));
    if (auto* t = _levelNumb.Get()) t->SetText(std::to_string(i));
    // Has to come after the affordability block, since it overrides the price text and the state
    // set there even when the coins would suffice.
    if (needCastle && active) {
        active->ChangeState(ButtonState::DISABLED);
        active->SetLabel("");
        active->SetPrice("Upgrade\nCastle");
    }
    if (auto* t = _header.Get()) t->SetText(b->NameToShow);
    if (auto* t = _description.Get()) t->SetText(b->Desc);
    if (auto* current = _paramCurrent.Get(); current && f) current->Init(f->GetCurrentBonus());
    if (active) active->StateUpdate();
    // Called last, when the widgets already show the offer. It fires on each redraw of the
    // castle's window, not just on the first.
    if (b->Name == "Castle" && CastleHooks::Get().tutorClickCastleButton)
        CastleHooks::Get().tutorClickCastleButton(*this);
}

void HWRayalBuilding::BuyUpgrade() {
    if (_buying || _isClosing) return;
    // Copies the pair, so a refresh that replaces _lastUpgradeCastle during the purchase doesn't
    // change what is being bought.
    const auto [b, i] = _lastUpgradeCastle;
    if (!b || i > kTopLevel || !b->upgradeLevel || !_coinsController) return;
    // The button is disabled then; a tap that still arrives buys nothing.
    if (b->Name != "Castle" && CastleWindowsCommon::CastleLevel() < i) return;
    const int price = b->upgradeLevel->GetPrice(i);
    if (CastleWindowsCommon::SavedCoins() < price) return;
    if (!_coinsController->Spend(price)) return;
    // Set only after Spend has succeeded, so a refused payment doesn't lock the button.
    _buying = true;
    StartCoroutine(ReleaseBuy());
    const std::string name = b->Name;
    if (CastleView* castle = CastleView::instance()) castle->Buy(name);
    AnalyticsMediatorManager::SpendHard(name, price, CurrencyType::other, "Buy", CastleWindowsCommon::SavedCoins());
}

// Reopens buying a quarter of a second after a purchase. Until then BuyUpgrade returns at once, so
// a quick double tap pays for one level, not two.
Engine::Routine HWRayalBuilding::ReleaseBuy() {
    co_await Engine::WaitForSecondsRealtime{kTapGuardSeconds};
    _buying = false;
}

void HWRayalBuilding::OnChangeSkin() {
    ::UIHandler* host = UIHandler();
    const BuildingSkinsData::Building* entry = SkinEntry(_buildingSkins, _unitName);
    if (!host || !entry) return;
    // The array carries the id and a bare pointer into the skins data, without ownership. The
    // reader must ask for exactly a pointer to const Building, as std::any does not convert types.
    host->CreateWindowNamed("HWBuildingSkins", std::make_shared<ObjectArray>(ObjectArray{_unitName, entry}));
}
