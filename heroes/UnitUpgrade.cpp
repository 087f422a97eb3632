/*
 * Shows a hero's level, its stats now and at the next level, and the price of that level, and
 * carries out the purchase. Init stores the hero and fills the labels; Update then repeats
 * UpdateButtons every few frames, so changes made elsewhere appear without an event. The displayed
 * price and the purchase both take the mana from NeedMana and a tenth of it in coins, so they
 * agree as long as both keep using it. Levels count from 0 inside and from 1 on screen.
 */
#include "heroes/UnitUpgrade.h"

#include "heroes/ClassParams.h"
#include "heroes/HeroController.h"
#include "heroes/HeroView.h"
#include "heroes/HeroWindowHooks.h"
#include "heroes/LevelUpData.h"
#include "services/AnalyticsMediatorManager.h"
#include "shell/GameData.h"
#include "shell/HeroData.h"
#include "shell/PriceUtils.h"
#include "shell/Saver.h"
#include "shell/ui/UIHandler.h"

#include <algorithm>
#include <any>
#include <memory>

namespace {

constexpr const char* kShort = "<#FF6457>";

void SetText(const Engine::Ref<Engine::TextLabel>& label, const std::string& text) {
    if (Engine::TextLabel* l = label.Get()) l->SetText(text);
}

int ExpCount() { return static_cast<int>(LevelUpData::Exp().size()); }

}  // namespace

void UnitUpgrade::Awake() {
    if (HButton* b = _btnUpgrade.Get(); b && b->_button)
        b->_button->onClick += Engine::Delegate<>(this, &UnitUpgrade::Upgrade);
}

void UnitUpgrade::OnDestroy() {
    if (HButton* b = _btnUpgrade.Get(); b && b->_button)
        b->_button->onClick -= Engine::Delegate<>(this, &UnitUpgrade::Upgrade);
}

// The labels are filled before the hook receives the button's transform, and the hook runs on each
// Init, not just the first.
void UnitUpgrade::Init(HeroView& hero) {
    _hero = &hero;
    UpdateButtons();
    if (HeroWindowHooks* hooks = HeroWindowHooks::Above(*this); hooks && hooks->upgradeXp)
        if (HButton* b = _btnUpgrade.Get()) hooks->upgradeXp(&b->transform());
}

// The experience entry at index Lvl() is the cost of leaving that level, so the last entry is
// never charged: with 30 entries, Lvl() 29 is the end. Having no hero counts as the end too, which
// stops a purchase.
bool UnitUpgrade::AtLastLevel() const {
    const HeroView* hero = _hero.Get();
    return !hero || hero->Lvl() + 1 >= ExpCount();
}

// Experience the hero already has lowers the price: an entry of 500 with 120 gained needs 380
// mana, and so 38 coins. The check for a negative level comes before the cast to an unsigned
// index.
int UnitUpgrade::NeedMana() const {
    const HeroView* hero = _hero.Get();
    if (!hero || AtLastLevel() || hero->Lvl() < 0) return 0;
    const HeroData* data = hero->GetHeroData();
    return LevelUpData::Exp()[static_cast<size_t>(hero->Lvl())] - (data ? data->xp : 0);
}

void UnitUpgrade::UpdateButtons() {
    HeroView* hero = _hero.Get();
    const HeroController* controller = hero ? hero->Controller() : nullptr;
    // Without a controller there are no stats to read, so the labels keep their last text.
    if (!controller) return;
    const int level = hero->Lvl();
    // Whole-number division gives a step every ten shown levels: shown level 9 is tier 1, 10 is
    // tier 2 and 20 is tier 3. Listeners of the slider are not told.
    if (Engine::Slider* tier = _tier.Get()) tier->SetValueWithoutNotify(static_cast<float>((level + 1) / 10 + 1));
    SetText(_nMaxLevel, "Max level: <color=#F7B600>" + std::to_string(level + 1) + "/30</color>");
    SetText(_unitLevel, std::to_string(level + 1));
    const ClassParams& params = controller->GetClassParams();
    // Capped at index 29, so at shown level 30 both columns show the same stats.
    const int next = std::min(level + 1, kMaxShownLevel - 1);
    SetText(_hpUpgrade[0], std::to_string(params.GetLevelHp(level) + params.Class_Hp()));
    SetText(_hpUpgrade[1], std::to_string(params.GetLevelHp(next) + params.Class_Hp()));
    SetText(_attackUpgrade[0], std::to_string(params.GetLevelAttack(level) + params.Class_Dmg()));
    SetText(_attackUpgrade[1], std::to_string(params.GetLevelAttack(next) + params.Class_Dmg()));
    // NeedMana is 0 at the last level and would pass as affordable, so the price is not worked out
    // there.
    if (AtLastLevel()) {
        SetText(_upgradePrice, "Upgraded");
        return;
    }
    const Saver* saver = Game::Data::saver;
    const int need = NeedMana(), coinPrice = need / 10;
    const int mana = saver ? saver->xp : 0, coins = saver ? saver->soft : 0;
    std::string price = mana < need ? kShort : "";
    price += PriceUtils::ConvrsionMoneyText(need) + "</color><sprite=\"icons_currency\" index=10> ";
    if (coins < coinPrice) price += kShort;
    price += PriceUtils::ConvrsionMoneyText(coinPrice) + "<sprite=\"icons_currency\" index=4>";
    if (HButton* b = _btnUpgrade.Get()) b->SetPrice(price);
    const bool can = mana >= need && coins >= coinPrice;
    if (Engine::GameObject* up = _up.Get()) up->SetActive(can);
    if (Engine::GameObject* sign = _upSign.Get()) sign->SetActive(can);
}

void UnitUpgrade::Update() {
    if (const Saver* saver = Game::Data::saver) SetText(_totalXp, PriceUtils::ConvrsionMoneyText(saver->xp));
    // The counter passes 10 on the twelfth call, and after that the refresh comes on every
    // eleventh.
    if (_counter > 10) {
        UpdateButtons();
        _counter = 0;
    }
    ++_counter;
}

void UnitUpgrade::Upgrade() {
    HeroWindowHooks* hooks = HeroWindowHooks::Above(*this);
    HeroView* hero = _hero.Get();
    Saver* saver = Game::Data::saver;
    HeroController* controller = hero ? hero->Controller() : nullptr;
    if (controller && saver && !AtLastLevel()) {
        const int need = NeedMana(), coinPrice = need / 10;
        // Both balances are checked before either is touched. A short one leads to the shop, if
        // the host has that panel.
        if (saver->xp < need || saver->soft < coinPrice) {
            ::UIHandler* host = gameObject().GetComponentInParent<::UIHandler>();
            if (Widget* shop = host ? host->GetPanelNamed("HPShop") : nullptr)
                shop->Show(std::make_shared<ObjectArray>(ObjectArray{std::any(kShopMana)}));
            UpdateButtons();
        } else if (hooks && hooks->spendCoins && hooks->spendCoins(coinPrice)) {
            // Mana is taken only after the coin hook has returned true, so a refused payment costs
            // nothing.
            saver->xp -= need;
            saver->UpdateUpgradeBool();
            AnalyticsMediatorManager::SpendHard("upgradeUnit", coinPrice, CurrencyType::other, "Buy", saver->soft);
            if (HeroData* data = hero->GetHeroData()) data->xp = 0;
            controller->GainExp(need);
            // Raised after GainExp, so listeners read the hero as the purchase left it.
            onUpgrade();
            if (Engine::Animator* vfx = _animatorLevelUpVFX.Get()) vfx->Play("Start");
            const std::string rank = hero->Rank();
            AnalyticsMediatorManager::hero_upgrade(rank.empty() ? "Adventurer" : rank, std::to_string(hero->Lvl() + 1));
            UpdateButtons();
        }
    }
    // Reports the tap itself, whether or not anything was bought.
    if (hooks && hooks->upgradeClick) hooks->upgradeClick();
}
