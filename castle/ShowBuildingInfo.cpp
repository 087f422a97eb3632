/*
 * Fills the building panel and carries out its purchases. ShowUpgradeView shows the price and
 * gains of one level from the upgrade tables, while UpdateCurParam shows what the building gives
 * now from the live game values. The panel itself spends nothing: UpgradeClick raises
 * OnUpgradeClick with the chosen entry and level. CastleUpgrader listens to it, takes the coins,
 * has the castle buy the building and refreshes the panel.
 */
#include "castle/ShowBuildingInfo.h"

#include "castle/CastleView.h"
#include "castle/CastleWindowsCommon.h"
#include "castle/CoinsController.h"
#include "castle/HeroClass.h"
#include "castle/PriceUtils.h"
#include "castle/TaxView.h"
#include "castle/TaxWorkerCounter.h"
#include "castle/UpgradeCastle.h"
#include "heroes/ClassParams.h"
#include "heroes/HeroCounter.h"
#include "items/stowline/ItemMergeInfo.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "services/AnalyticsMediatorManager.h"

#include <cmath>
#include <string>

namespace {

std::string Text(int value) { return std::to_string(value); }
// To the nearest whole number, halves to even.
int Round(float value) { return static_cast<int>(std::nearbyint(value)); }

// A label that is not set is skipped, so the layouts may leave some out. The text is written even
// when the label is hidden.
void Set(const Engine::Ref<Engine::TextLabel>& label, const std::string& text, bool shown = true) {
    if (Engine::TextLabel* t = label.Get()) {
        t->SetText(text);
        t->gameObject().SetActive(shown);
    }
}

void ShowWidget(const Engine::Ref<BuildingParamInfo>& widget, bool on) {
    if (BuildingParamInfo* w = widget.Get()) w->gameObject().SetActive(on);
}

// The castle's coins per second now: its cycle's coins over the cycle.
int CastleRate() {
    const CastleView* castle = CastleView::instance();
    // Rounds halves to even, so 25 coins in a 10 s cycle, 2.5 a second, show as 2.
    return castle ? Round(static_cast<float>(castle->GenerateCoins()) / castle->Duration()) : 0;
}

// Without a castle the cycle is 10 s, which keeps the division in the mill's line from dividing by
// zero.
float CastleCycle() {
    const CastleView* castle = CastleView::instance();
    return castle ? castle->Duration() : 10.0f;
}

// The damage and hit-point lines of a class's live table.
void ClassLines(BuildingParamInfo& w, HeroClass heroClass, const Engine::Ref<Engine::TextLabel>& dmg,
                const Engine::Ref<Engine::TextLabel>& hp) {
    // A class without a table shows zeros instead of leaving the old numbers on the panel.
    const ClassParams* params = ParamsOf(heroClass);
    Set(dmg, Text(params ? params->Class_Dmg() : 0));
    Set(hp, Text(params ? params->Class_Hp() : 0));
    w.gameObject().SetActive(true);
}

}  // namespace

void ShowBuildingInfo::Awake() {
    HWBuildingInfo::Awake();
    // The search runs only if the layout has not set the reference and a runtime exists to search
    // in.
    if (!_mergeInfo && Engine::Runtime::HasCurrent())
        _mergeInfo = Engine::Runtime::Current().FindObjectOfType<Stowline::ItemMergeInfo>();
}

// The panel takes nothing from window parameters, so a call here only logs an error with the
// object's name.
void ShowBuildingInfo::Init(const ObjectArrayPtr&) { Engine::Log::Error("ShowBuildingInfoInit", Name()); }

void ShowBuildingInfo::UpdateUpgrades() {
    HWBuildingInfo::UpdateUpgrades();
    // The castle's level is counted from 0 and shown from 1.
    Set(_info2, "    " + Text(CastleWindowsCommon::CastleLevel() + 1));
}

// The index i counts levels from 0: the price and the gains are read at i, the label shows i + 1,
// and 0 means building it for the first time. The entry is selected before anything else is filled
// in.
void ShowBuildingInfo::ShowUpgradeView(const UpgradeCastle* b, int i) {
    if (!b) return;
    Select(b, i);
    if (auto* icon = primaryIcon.Get()) icon->SetSprite(b->IconDark);
    // All six are hidden first, since the branches below only show the one that fits; an id
    // without a branch leaves none visible.
    for (const auto* w : {&_castleBonus, &_millBonus, &_taxBonus, &_houseBonus, &_warriorBonus, &_forgeBonus})
        ShowWidget(*w, false);
    const UpgradeCastle* scene = SceneEntry(b->Name);
    // The large back needs an owned building whose entry in the scene has an action image. That
    // image is looked up by name and not read from the entry passed in.
    const bool big = CastleWindowsCommon::Slot(b->Name) && scene && !scene->ActionImage.empty();
    if (auto* back = _backButton.Get()) back->SetActive(big);
    if (auto* back = _backSmall.Get()) back->SetActive(!big);

    // Without a table of levels the price reads as 0, and so does each gain below.
    const int price = b->upgradeLevel ? b->upgradeLevel->GetPrice(i) : 0;
    // Decides the price icon, the button's picture and its text style together, so the three
    // cannot disagree.
    const bool affordable = CastleWindowsCommon::SavedCoins() >= price;
    Set(_price, PriceUtils::ConvrsionMoneyText(price) + " <sprite=" + (affordable ? "0" : "4") + ">");
    if (HButton* buy = _buyUpgrade.Get())
        if (Engine::Image* picture = buy->_targetImage.Get()) picture->SetSprite(affordable ? _HasMoney : _noMoney);
    const std::string word = i > 0 ? "Upgrade" : "Build";
    Set(_buttonText,
        affordable ? SetButtonTextStyle("Yellow", "81170F", word) : SetButtonTextStyle("Gray", "4B4744", word));
    if (auto* t = _levelText.Get()) t->SetText("Lvl. " + Text(i + 1));
    if (auto* t = _name.Get()) t->SetText(b->NameToShow);
    if (auto* t = _desc.Get()) t->SetText(b->Desc);

    const auto g = [&](const char* key) { return b->upgradeLevel ? b->upgradeLevel->Get(key, i) : 0; };
    const std::string& id = b->Name;
    if (id == "Tax") {
        if (BuildingParamInfo* w = _taxBonus.Get()) {
            // The count is hidden when this level adds no worker, while the income line stays.
            Set(w->param1, Text(g("TaxCount")), g("TaxCount") > 0);
            Set(w->param3, "+" + Text(g("TaxIncomeSoftCurrency")) + "%");
            if (Engine::TextLabel* t = w->param2.Get()) t->gameObject().SetActive(false);
            w->gameObject().SetActive(true);
        }
    } else if (id == "Mill") {
        if (BuildingParamInfo* w = _millBonus.Get()) {
            // The table's coins times 10, spread over the castle's cycle: 3 coins with a cycle of
            // 8 s are 30 / 8 = 3.75, shown as +4/sec.
            Set(w->param1, "<sprite=0> <size=36>+" +
                               Text(Round(static_cast<float>(g("IncomeSoftCurrency")) * 10 / CastleCycle())) + "/sec");
            Set(w->param2, "<sprite=0> <size=36>+" + Text(g("ManaMill")));
            w->gameObject().SetActive(true);
        }
    } else if (id == "Gold" || id == "Silver" || id == "Copper") {
        // The three mines share the mill's widget.
        if (BuildingParamInfo* w = _millBonus.Get()) {
            // The key starts with the building's id, as in "GoldIncomeSoftCurrency", so renaming
            // an id means renaming its column too.
            const int income = g((id + "IncomeSoftCurrency").c_str());
            Set(w->param1, "<sprite=0><size=36> +" + Text(income) + "/sec");
            // Five times the income: 4 a second shows +20 here.
            Set(w->param2, "+" + Text(income * 5));
            w->gameObject().SetActive(true);
        }
    } else if (id == "House" || id == "Forgery") {
        const bool house = id == "House";
        // Both buildings show damage and hit points; only the widget and the keys differ.
        if (BuildingParamInfo* w = (house ? _houseBonus : _forgeBonus).Get()) {
            Set(w->param1, "+" + Text(g(house ? "AdventurerDmg" : "Dmg")));
            Set(w->param2, "+" + Text(g(house ? "AdventurerHp" : "Hp")));
            w->gameObject().SetActive(true);
        }
    } else if (id == "Castle") {
        if (BuildingParamInfo* w = _castleBonus.Get()) {
            Set(w->param2, "<sprite=2><size=36> +" + Text(g("PeopleCount")), g("PeopleCount") > 0);
            w->gameObject().SetActive(true);
        }
    } else if (id == "Archer" || id == "Barracks") {
        const bool archer = id == "Archer";
        if (BuildingParamInfo* w = _warriorBonus.Get()) {
            Set(w->param1, archer ? "<#AAFF4F>Archer" : "<#FF744F>Warrior");
            Set(w->param2, "+" + Text(g(archer ? "ArcherDmg" : "WarriorDmg")));
            Set(w->param3, "+" + Text(g(archer ? "ArcherHp" : "WarriorHp")));
            w->gameObject().SetActive(true);
        }
    }
    DeselectEntries();
}

// Reads the running values, not the tables, so it has to be called again after a purchase to show
// the change. Everything is hidden before the selection is checked, so with nothing selected the
// panel stays empty.
void ShowBuildingInfo::UpdateCurParam() {
    for (const auto* w : {&_castle, &_mill, &_tax, &_house, &_warrior, &_forge}) ShowWidget(*w, false);
    if (Engine::GameObject* none = _none.Get()) none->SetActive(false);
    if (!_current) return;
    const std::string& id = _current->Name;
    if (id == "Tax") {
        // No capacity means there is nothing to list yet, and the panel shows its empty note
        // instead of zeros.
        if (TaxView::Capacity == 0) {
            if (Engine::GameObject* none = _none.Get()) none->SetActive(true);
        } else if (BuildingParamInfo* w = _tax.Get()) {
            const TaxWorkerCounter* workers = TaxWorkerCounter::instance;
            Set(w->param1, Text(workers ? workers->MaxSpawns : 0));
            Set(w->param2, Text(TaxView::Capacity));
            // The multiplier is a fraction: 0.15 shows as +15%. Rounding keeps a product just
            // below a whole number from showing one less.
            Set(w->param3, "+" + Text(Round(TaxView::Mult * 100)) + "%");
            w->gameObject().SetActive(true);
        }
    } else if (id == "Mill" || id == "Castle") {
        const bool mill = id == "Mill";
        if (BuildingParamInfo* w = (mill ? _mill : _castle).Get()) {
            const HeroCounter* heroes = HeroCounter::instance;
            // Both show the castle's coin rate first; the second line is mana for the mill and the
            // number of heroes for the castle.
            Set(w->param1, "<sprite=0> <size=36>" + Text(CastleRate()) + "/sec");
            Set(w->param2, mill ? "<sprite=0> <size=36>" + Text(CastleView::manaMill)
                                : "<sprite=2> <size=36>" + Text(heroes ? heroes->MaxSpawns : 0));
            w->gameObject().SetActive(true);
        }
    } else if (id == "House") {
        if (BuildingParamInfo* w = _house.Get()) ClassLines(*w, HeroClass::Adventurer, w->param1, w->param2);
    } else if (id == "Forgery") {
        if (BuildingParamInfo* w = _forge.Get()) {
            Set(w->param1, Text(CastleView::bonusDmg));
            Set(w->param2, Text(CastleView::bonusHp));
            w->gameObject().SetActive(true);
        }
    } else if (id == "Archer" || id == "Barracks") {
        const bool archer = id == "Archer";
        if (BuildingParamInfo* w = _warrior.Get()) {
            Set(w->param1, archer ? "<#AAFF4F>Archer" : "Warrior");
            // The damage and hit points go one label further on than for the house, because the
            // first holds the class name.
            ClassLines(*w, archer ? HeroClass::Archer : HeroClass::Warrior, w->param2, w->param3);
        }
    }
}

// Only raises the event. Whether the coins suffice is decided by the listener.
void ShowBuildingInfo::UpgradeClick() {
    if (_current) OnUpgradeClick(_current, _level);
}

void ShowBuildingInfo::ClickTraining() {
    // The forge opens the item merging instead of a training window, and returns even without a
    // merge panel so that the base action does not run for it.
    if (_current && _current->Name == "Forgery") {
        if (Stowline::ItemMergeInfo* merge = _mergeInfo.Get()) merge->Show();
        return;
    }
    HWBuildingInfo::ClickTraining();
}

void ShowBuildingInfo::HideUnitInfo() {
    // Hidden first, so that the panel is gone from the screen whenever the destruction itself
    // takes place.
    gameObject().SetActive(false);
    Engine::Object::Destroy(&gameObject());
}

// Names one gain only, the first that is set in the order people, money, time: 2 people and 5
// coins give just "+2" with the people icon. A level with none of them gives an empty text.
std::string ShowBuildingInfo::GenerateBonusText(const UpgradeLevel& u) {
    if (u.People > 0) return "+" + Text(u.People) + " <sprite=2>";
    if (u.Money > 0) return "+" + Text(u.Money) + " <sprite=0>";
    if (u.Time != 0) return "-" + Text(u.Time) + " <sprite=3>s";
    return "";
}

CastleUpgrader::CastleUpgrader(CastleView* castleView, CoinsController* coinsController,
                               ShowBuildingInfo* showBuildingInfo)
    : _castleView(castleView), _coinsController(coinsController), _showBuildingInfo(showBuildingInfo) {
    // The delegate keeps this object's address, so the destructor has to take it out again.
    if (showBuildingInfo)
        showBuildingInfo->OnUpgradeClick +=
            Engine::Delegate<const UpgradeCastle*, int>(this, &CastleUpgrader::BuyUpgrade);
}

CastleUpgrader::~CastleUpgrader() {
    // The panel may be destroyed first; the reference then gives null and there is nothing to
    // remove.
    if (ShowBuildingInfo* panel = _showBuildingInfo.Get())
        panel->OnUpgradeClick -= Engine::Delegate<const UpgradeCastle*, int>(this, &CastleUpgrader::BuyUpgrade);
}

void CastleUpgrader::BuyUpgrade(const UpgradeCastle* b, int i) {
    if (!b || !b->upgradeLevel || !_coinsController) return;
    const int price = b->upgradeLevel->GetPrice(i);
    // Spending checks and takes the coins in one step. When it fails nothing is bought, refreshed
    // or reported.
    if (!_coinsController->Spend(price)) return;
    if (CastleView* castle = _castleView.Get()) castle->Buy(b->Name);
    // After the purchase, so that the panel reads the new level.
    if (ShowBuildingInfo* panel = _showBuildingInfo.Get()) panel->UpdateUpgrades();
    // The balance is read here, after the price was taken, so the report carries what is left.
    AnalyticsMediatorManager::SpendHard(b->Name, price, CurrencyType::other, "Buy", CastleWindowsCommon::SavedCoins());
}
