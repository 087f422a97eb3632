/*
 * Turns a name plate and a ruin into a purchase. Init resolves the building, stores _unitName,
 * _level and _rv and draws the price; UpgradeClick later works from those stored values but reads
 * the saver again for the price rule. Two saved facts steer both: the building's slot gives the
 * level, and its presence in `rebuilded` decides between the opening price and the level's price.
 * _closing is set once and never cleared, so each window makes at most one purchase.
 */
#include "castle/HWReBildingInfo.h"

#include "castle/CastleHooks.h"
#include "castle/CastleView.h"
#include "castle/CastleWindowsCommon.h"
#include "castle/CoinsController.h"
#include "castle/IBuildingValues.h"
#include "platform/core/Log.h"
#include "services/AnalyticsMediatorManager.h"
#include "shell/GameData.h"
#include "shell/QuestCounters.h"

#include <algorithm>

namespace {

bool IsMine(const std::string& id) { return id == "Gold" || id == "Silver" || id == "Copper"; }

// Without a saver nothing counts as rebuilt, which leads to the opening price.
bool Rebuilt(const std::string& id) {
    const Saver* saver = Game::Data::saver;
    return saver && std::find(saver->rebuilded.begin(), saver->rebuilded.end(), id) != saver->rebuilded.end();
}

bool TutorialDone() { return Game::Data::saver && Game::Data::saver->rebuildClick; }

// The header object a text sits in.
void ShowHeader(const Engine::Ref<Engine::TextLabel>& text, bool on) {
    // Switches the parent object, so whatever else sits under that header goes with the text. A
    // text without a parent is left alone.
    if (Engine::TextLabel* t = text.Get())
        if (Engine::Transform* header = t->transform().parent()) header->gameObject().SetActive(on);
}

}  // namespace

void HWReBildingInfo::Awake() {
    Widget::Awake();
    if (!_coinsController) _coinsController = CastleWindowsCommon::SceneCoins();
    if (HButton* buy = _buyUpgrade.Get(); buy && buy->_button)
        buy->_button->onClick += Engine::Delegate<>(this, &HWReBildingInfo::UpgradeClick);
    if (auto* close = _close.Get()) close->onClick += Engine::Delegate<>(this, &HWReBildingInfo::OnClose);
}

void HWReBildingInfo::Init(const ObjectArrayPtr& param) {
    const auto* label = CastleWindowsCommon::Arg<Engine::Ref<UnitInfo>>(param, 0);
    const auto* ruin = CastleWindowsCommon::Arg<Engine::Ref<RebuildView>>(param, 1);
    const UnitInfo* u = label ? label->Get() : nullptr;
    const CastleView* castle = CastleView::instance();
    const UpgradeCastle* b = u && castle ? castle->Get(u->unitName) : nullptr;
    // Returning here leaves _unitName unset on a fresh window, and UpgradeClick refuses an empty
    // name, so such a window can't buy anything.
    if (!b) {
        Engine::Log::Error("Rebuild window opened without a building", Name());
        return;
    }
    _rv = ruin ? *ruin : Engine::Ref<RebuildView>();
    _unitName = u->unitName;
    if (auto* icon = _primaryIcon.Get()) icon->SetSprite(b->IconDark);
    if (auto* t = _name.Get()) t->SetText("Rebuild to " + b->NameToShow);
    if (auto* t = _nameFullHeader.Get()) t->SetText(b->NameToShow);
    if (auto* t = _desc.Get()) t->SetText(b->Desc);
    const SavedSlot* slot = CastleWindowsCommon::Slot(_unitName);
    // _level is the zero-based level the purchase leads to: no slot gives 0, shown as "Lvl. 1"; a
    // slot at level 0 gives 1, shown as "Lvl. 2".
    _level = slot ? slot->level + 1 : 0;
    if (auto* t = _levelText.Get()) t->SetText("Lvl. " + std::to_string(_level + 1));
    // Exactly one of the two headers is on: "Rebuild to ..." for a building without a slot, the
    // plain name for one that has it.
    ShowHeader(_name, !slot);
    ShowHeader(_nameFullHeader, slot != nullptr);

    // A building can have a slot and still be missing from `rebuilded`. With a slot at level 2,
    // _level is 3, yet the price is GetPrice(0) until it is rebuilt. UpgradeClick makes the same
    // choice, and the two must stay alike or the window would show one price and take another.
    const int price = b->upgradeLevel ? b->upgradeLevel->GetPrice(Rebuilt(_unitName) ? _level : 0) : 0;
    const bool affordable = CastleWindowsCommon::SavedCoins() >= price;
    const bool tutorialDone = TutorialDone();
    if (HButton* buy = _buyUpgrade.Get()) {
        buy->SetPrice(CastleWindowsCommon::PriceText(price, affordable));
        buy->SetLabel(std::string(tutorialDone ? "" : "<line-height=50%>\n") + (_level > 0 ? "Upgrade" : "Build"));
        buy->ChangeState(affordable ? ButtonState::NORMAL : ButtonState::DISABLED);
        // Overrides the state and price set just above, even with too few coins, to match the zero
        // cost in UpgradeClick.
        if (!tutorialDone) {
            buy->ChangeState(ButtonState::NORMAL);
            buy->SetPrice("");
        }
    }
    if (auto* strip = _strip.Get()) strip->SetSprite(affordable ? _greenStrip : _darkStrip);
    if (const IBuildingValues* f = CastleWindowsCommon::Formatter(_unitName)) {
        if (auto* info = _paramInfo.Get()) info->Init(f->Get(_level));
        if (auto* info = _paramInfoCurrent.Get()) info->Init(f->GetCurrentBonus());
    }
    if (CastleHooks::Get().tutorRebuildPopUpShow) CastleHooks::Get().tutorRebuildPopUpShow();
}

void HWReBildingInfo::Show() {
    Widget::Show();
    Widget::HideHUD();
}

// Has no guard of its own; OnClose and UpgradeClick set _closing before they call it.
void HWReBildingInfo::Hide() {
    Widget::Hide();
    Widget::ShowHUD();
    DestroyAfterClose();
}

void HWReBildingInfo::UpgradeClick() {
    // A tap that lands while the window closes (a double tap) buys nothing more.
    if (_closing) return;
    CastleView* castle = CastleView::instance();
    Saver* saver = Game::Data::saver;
    if (!castle || !saver || !_coinsController || _unitName.empty()) return;
    // Read once before the list changes, because the price and the first-rebuild steps below both
    // depend on the state before this purchase.
    const bool inList = Rebuilt(_unitName);
    const UpgradeCastle* b = nullptr;
    for (const auto& d : castle->ExcelUpgradeCastles)
        if (d && d->Name == _unitName) {
            b = d.get();
            break;
        }
    if (!b || !b->upgradeLevel) return;
    int cost = b->upgradeLevel->GetPrice(inList ? _level : 0);
    if (!saver->rebuildClick) cost = 0;
    // The last point where the click can be refused; the saved data and the ruin change only after
    // the payment.
    if (!_coinsController->Spend(cost)) return;
    castle->Buy(_unitName);
    // Runs on the first rebuild only, which keeps the name single in the list and stops later
    // upgrades from counting for the quest.
    if (!inList) {
        if (IsMine(_unitName)) QuestCounters::Earn(QuestType::GoldMines, 1);
        saver->rebuilded.push_back(_unitName);
    }
    if (RebuildView* ruin = _rv.Get()) ruin->Rebuild(true);
    // saver->level counts from zero, so 1 is the second level. The tax office comes with the first
    // copper mine only (_level 0) and takes no Spend here.
    if (_unitName == "Copper" && _level == 0 && saver->level == 1) castle->Buy("Tax");
    if (CastleHooks::Get().tutorRebuildClick) CastleHooks::Get().tutorRebuildClick(IsMine(_unitName));
    // Checked again because the hook above runs outside code that may already have closed this
    // window.
    if (!_closing) {
        _closing = true;
        Hide();
    }
    AnalyticsMediatorManager::SpendHard(_unitName, cost, CurrencyType::other, "Buy", _coinsController->Value());
}

void HWReBildingInfo::OnClose() {
    if (_closing) return;
    _closing = true;
    Hide();
}
