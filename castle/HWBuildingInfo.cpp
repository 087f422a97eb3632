/*
 * Runs the upgrade window: it lists the castle's offers, shows one of them in detail and sells its
 * next level for coins. Opening resolves the requested name to an offer, then UpdateUpgrades
 * recreates the entries and clicks one, and that click returns through the entry's callback to
 * ShowUpgradeView, which records the selection and fills the widgets. A purchase goes through the
 * same rebuild, so the detail moves on to the next level by itself. _lastUpgradeCastle carries the
 * selection across rebuilds, while _current and _level are what the buy button acts on.
 */
#include "castle/HWBuildingInfo.h"

#include "castle/CastleHooks.h"
#include "castle/CastleView.h"
#include "castle/CastleWindowsCommon.h"
#include "castle/CoinsController.h"
#include "castle/IBuildingValues.h"
#include "castle/UpgradeCastle.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "services/AnalyticsMediatorManager.h"

#include <cmath>

namespace {

// Real seconds after a purchase during which further taps on the buy button are ignored.
constexpr float kTapGuardSeconds = 0.25f;
constexpr Engine::Vector3 kHandOffset{20, -40, 0};

}  // namespace

void HWBuildingInfo::Awake() {
    Widget::Awake();
    // A controller assigned beforehand is kept; the scene's is taken only for an empty field. With
    // neither, BuyUpgrade sells nothing.
    if (!_coinsController) _coinsController = CastleWindowsCommon::SceneCoins();
    if (HButton* buy = _buyUpgrade.Get(); buy && buy->_button)
        buy->_button->onClick += Engine::Delegate<>(this, &HWBuildingInfo::UpgradeClick);
    if (auto* close = _btnClose.Get()) close->onClick += Engine::Delegate<>(this, &HWBuildingInfo::HideUnitInfo);
    if (auto* training = trainingButton.Get())
        training->onClick += Engine::Delegate<>(this, &HWBuildingInfo::ClickTraining);
}

void HWBuildingInfo::Init(const ObjectArrayPtr& param) {
    _isClosing = false;
    const std::string* name = CastleWindowsCommon::Arg<std::string>(param, 0);
    ShowUnitInfo(name ? *name : std::string());
}

void HWBuildingInfo::Show() {
    Widget::Show();
    Widget::HideHUD();
}

void HWBuildingInfo::Hide() {
    // A repeated call must not show the HUD again or schedule the destruction a second time.
    if (_isClosing) return;
    _isClosing = true;
    Widget::Hide();
    Widget::ShowHUD();
    DestroyAfterClose();
}

void HWBuildingInfo::ShowUnitInfo(const std::string& name) {
    if (!name.empty()) {
        // Cleared before the search, so a name that matches no offer leaves no stale selection and
        // UpdateUpgrades falls back to the first entry.
        _lastUpgradeCastle = nullptr;
        if (const CastleView* castle = CastleView::instance())
            for (const auto& [definition, level] : castle->GetUpgrades())
                if (definition->Name == name) {
                    _lastUpgradeCastle = definition;
                    break;
                }
    }
    UpdateUpgrades();
    gameObject().SetActive(true);
}

void HWBuildingInfo::UpdateUpgrades() {
    for (auto& entry : UpgradeButtons)
        if (UpgradeButton* b = entry.Get()) Engine::Object::Destroy(&b->gameObject());
    UpgradeButtons.clear();
    const CastleView* castle = CastleView::instance();
    const int castleLevel = CastleWindowsCommon::CastleLevel();
    if (castle && UpgradeButtonParent)
        for (const auto& [definition, level] : castle->GetUpgrades()) {
            Engine::GameObject* go =
                Engine::Runtime::Current().Instantiate(UpgradeButtonPrefab, &UpgradeButtonParent->transform());
            auto* entry = go ? go->GetComponent<UpgradeButton>() : nullptr;
            // A prefab that can't be made or lacks the component costs only its own entry; the
            // other offers are still listed.
            if (!entry) continue;
            // The callback holds a Ref and checks it, so a click that outlives the window is
            // dropped.
            entry->Init(definition, level, castleLevel,
                        [self = Engine::Ref<HWBuildingInfo>(this)](const UpgradeCastle* b, int i) {
                            if (HWBuildingInfo* w = self.Get()) w->ShowUpgradeView(b, i);
                        });
            UpgradeButtons.emplace_back(entry);
        }
    if (!UpgradeButtons.empty()) {
        // The first entry is the default, and the one holding the remembered offer replaces it.
        // Pointers are compared, not names, so the selection survives a rebuild only if
        // GetUpgrades hands out the same definition objects again.
        UpgradeButton* chosen = UpgradeButtons.front().Get();
        for (auto& entry : UpgradeButtons)
            if (UpgradeButton* b = entry.Get();
                b && _lastUpgradeCastle && b->GetUpgradeCastle() == _lastUpgradeCastle) {
                chosen = b;
                break;
            }
        if (chosen) chosen->Click();
    }
    if (auto* panel = _upgradePanel.Get()) panel->SetActive(!UpgradeButtons.empty());
}

// The caller must rule out a null b. The tutorial hook runs before the fields change, so during it
// Current() and Level() still give the previous selection.
void HWBuildingInfo::Select(const UpgradeCastle* b, int i) {
    if (CastleHooks::Get().tutorClickBuildingInMenu) CastleHooks::Get().tutorClickBuildingInMenu(b->Name, *this);
    _lastUpgradeCastle = b;
    _current = b;
    _level = i;
    // With CastleLevel() at 1, an offer of level 2 shows the marker and an offer of level 1 does
    // not. The castle itself is exempt, and the marker alone does not stop a purchase.
    if (auto* need = _buttonNeedCastle.Get())
        need->SetActive(b->Name != "Castle" && CastleWindowsCommon::CastleLevel() < i);
}

const UpgradeCastle* HWBuildingInfo::SceneEntry(const std::string& name) {
    if (const CastleView* castle = CastleView::instance())
        for (const UpgradeCastle& entry : castle->UpgradeCastles)
            if (entry.Name == name) return &entry;
    return nullptr;
}

void HWBuildingInfo::DeselectEntries() {
    for (auto& entry : UpgradeButtons)
        if (UpgradeButton* e = entry.Get()) e->Selected(false);
    UpdateCurParam();
}

// The level i is the one on offer, not the one already built: a castle slot at level 0 arrives
// here with i = 1.
void HWBuildingInfo::ShowUpgradeView(const UpgradeCastle* b, int i) {
    if (!b) return;
    Select(b, i);
    if (auto* icon = primaryIcon.Get()) icon->SetSprite(b->IconDark);
    if (auto* done = _buttonCompleted.Get()) done->SetActive(false);

    // Name, icon and price come from the offer b, the action texts and picture from the scene
    // entry of the same name, which may be absent. The fallbacks below then clear what the
    // previous building left.
    const UpgradeCastle* scene = SceneEntry(b->Name);
    if (auto* t = actionButtonText.Get()) t->SetText(scene ? scene->ActionButtonText : std::string());
    if (auto* t = actionText.Get()) t->SetText(scene ? scene->ActionText : std::string());
    if (auto* image = actionImage.Get()) {
        image->SetSprite(scene ? scene->ActionImage : Engine::Sprite());
        image->gameObject().SetActive(scene && !scene->ActionImage.empty());
    }
    // The action block shows only for a building that has an action.
    if (auto* training = trainingButton.Get())
        training->gameObject().SetActive(scene && !scene->ActionButtonText.empty());
    if (auto* back = _backButton.Get()) back->SetActive(false);
    if (auto* back = _backSmall.Get()) back->SetActive(true);

    const int price = b->upgradeLevel ? b->upgradeLevel->GetPrice(i) : 0;
    // Holding exactly the price is enough: at a price of 1500, 1499 coins give the disabled button
    // and dark strip, 1500 the normal button and green strip.
    const bool affordable = CastleWindowsCommon::SavedCoins() >= price;
    if (HButton* buy = _buyUpgrade.Get()) {
        buy->SetPrice(CastleWindowsCommon::PriceText(price, affordable));
        buy->ChangeState(affordable ? ButtonState::NORMAL : ButtonState::DISABLED);
    }
    if (auto* strip = _strip.Get()) strip->SetSprite(affordable ? _greenStrip : _darkStrip);
    // This block shows what level i would give; UpdateCurParam fills _castle with what is in force
    // now.
    if (auto* bonus = _castleBonus.Get())
        if (const IBuildingValues* f = CastleWindowsCommon::Formatter(b->Name)) bonus->Init(f->Get(i));
    if (auto* t = _levelText.Get()) t->SetText("<size=42>" + std::to_string(i) + "</size> <#0000>" + b->NameToShow);
    if (auto* t = _name.Get()) t->SetText("<sprite=0>  " + b->NameToShow);
    if (auto* t = _desc.Get()) t->SetText(b->Desc);
    DeselectEntries();
}

void HWBuildingInfo::UpdateCurParam() {
    if (!_current) return;
    if (auto* current = _castle.Get())
        if (const IBuildingValues* f = CastleWindowsCommon::Formatter(_current->Name))
            current->Init(f->GetCurrentBonus());
}

void HWBuildingInfo::Update() {
    const double now = Engine::Time::Now();
    if (now < nextUpdate) return;
    // Refreshes about once per second of the clock: a frame at 7.4 sets the mark to 8, and later
    // frames return early until the clock reaches 8.
    nextUpdate = static_cast<int>(std::floor(now)) + 1;
    UpdateCurParam();
}

void HWBuildingInfo::UpgradeClick() {
    if (_buying || _isClosing) return;
    BuyUpgrade(_current, _level);
}

void HWBuildingInfo::BuyUpgrade(const UpgradeCastle* b, int i) {
    if (b && b->upgradeLevel && _coinsController) {
        const int price = b->upgradeLevel->GetPrice(i);
        // The result of Spend decides the purchase, not the look of the button, so a tap that
        // reaches a disabled button still buys nothing.
        if (_coinsController->Spend(price)) {
            // Raised before the rebuild below, which moves _level on to the next level; without it
            // the second half of a double tap would buy that level too.
            _buying = true;
            StartCoroutine(ReleaseBuy());
            // Buy has to come before UpdateUpgrades, or the list would offer the level just sold.
            // Since b is read again afterwards, its definition must stay alive through both calls.
            if (CastleView* castle = CastleView::instance()) castle->Buy(b->Name);
            UpdateUpgrades();
            AnalyticsMediatorManager::SpendHard(b->Name, price, CurrencyType::other, "Buy",
                                                CastleWindowsCommon::SavedCoins());
        }
    }
    // The hand goes away after any attempt, paid or not.
    if (auto* hand = handUpgradeButton.Get()) hand->SetActive(false);
}

Engine::Routine HWBuildingInfo::ReleaseBuy() {
    // Waits in real time, so the guard also ends while game time is stopped or slowed.
    co_await Engine::WaitForSecondsRealtime{kTapGuardSeconds};
    _buying = false;
}

void HWBuildingInfo::ClickTraining() {
    if (!_current) return;
    const std::string& name = _current->Name;
    if (name == "Forgery")
        CastleWindowsCommon::OpenForge(UIHandler());
    else if (name == "Barracks")
        CastleWindowsCommon::OpenTraining(UIHandler(), "Warrior");
    else if (name == "Archer")
        CastleWindowsCommon::OpenTraining(UIHandler(), "Archer");
    // Reached for a building without a window of its own as well, so any tap with a selection
    // removes the hand.
    if (auto* hand = handTutorTraining.Get()) {
        Engine::Object::Destroy(hand);
        handTutorTraining = {};
    }
}

Engine::GameObject* HWBuildingInfo::HandOn(Engine::Transform& parent, const std::string& hand) {
    Engine::GameObject* copy = Engine::Runtime::Current().Instantiate(hand, &parent);
    if (!copy) return nullptr;
    copy->transform().SetLocalPosition(kHandOffset);
    copy->SetActive(true);
    return copy;
}

// Returns null when no listed offer has that name. The hand becomes a child of the entry, and the
// next UpdateUpgrades destroys that entry.
Engine::GameObject* HWBuildingInfo::HandOnEntry(const std::string& building, const std::string& hand) {
    for (auto& entry : UpgradeButtons)
        if (UpgradeButton* e = entry.Get(); e && e->GetUpgradeCastle() && e->GetUpgradeCastle()->Name == building)
            return HandOn(e->transform(), hand);
    return nullptr;
}

Engine::GameObject* HWBuildingInfo::ShowHandTraining(const std::string& hand) {
    Engine::Button* training = trainingButton.Get();
    Engine::GameObject* copy = training ? HandOn(training->transform(), hand) : nullptr;
    if (copy) handTutorTraining = copy;
    return copy;
}

// Wraps the text in font, material and colour tags. The style is a part of the material's name,
// and colorHex comes without its hash sign, which is added here.
std::string HWBuildingInfo::SetButtonTextStyle(const std::string& style, const std::string& colorHex,
                                               const std::string& text) {
    return "<font=\"Grobold SDF\" material=\"Grobold Atlas Material " + style + " Shadow\"><#" + colorHex + ">" + text +
           "</color></font>";
}
