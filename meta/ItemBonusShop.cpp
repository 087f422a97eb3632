/*
 * Counts shown adverts on a status bar and pays gems when the bar is full. Start restores the
 * stored progress, the global advert event advances the bar, and the bar's change event switches
 * the cell between its filling and full looks. Get checks the bar again, pays, then empties it so
 * that the next round can begin. Awake subscribes before Start fills the bar, so a change raised
 * by that first fill is also seen.
 */
#include "meta/ItemBonusShop.h"

#include "castle/ShowDamage.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/AdsManager.h"
#include "services/AnalyticsMediatorManager.h"
#include "shell/GameData.h"
#include "shell/Saver.h"
#include "shell/ui/FeedbackType.h"
#include "shell/ui/UIHandler.h"

#include <algorithm>
#include <memory>
#include <string>

void ItemBonusShop::Awake() {
    _wallets.Resolve();
    if (StatusBar* bar = _bar.Get()) bar->onChange += Engine::Delegate<bool>(this, &ItemBonusShop::OnBarCheker);
    AdsManager::e_onAdShown += Engine::Delegate<const AdInfo&>(this, &ItemBonusShop::OnAdShown);
    if (Engine::Button* b = _btnGet.Get()) b->onClick += Engine::Delegate<>(this, &ItemBonusShop::Get);
}

// The stored count is clamped to the bar's range: 14 is read as 10, -2 as 0, and a missing key as
// 0.
void ItemBonusShop::Start() {
    const int stored = Engine::PlayerPrefs::HasKey(kAdsPlayedKey)
                           ? std::clamp(Engine::PlayerPrefs::GetInt(kAdsPlayedKey, 0), 0, kAdverts)
                           : 0;
    if (StatusBar* bar = _bar.Get()) bar->Init(kAdverts, stored);
}

// The advert event is static and outlives this component, so the handler must be removed here or
// it would be called on a destroyed object.
void ItemBonusShop::OnDestroy() {
    AdsManager::e_onAdShown -= Engine::Delegate<const AdInfo&>(this, &ItemBonusShop::OnAdShown);
}

// The advert's details are ignored, so each event counts as one step wherever the advert was
// shown.
void ItemBonusShop::OnAdShown(const AdInfo& /*info*/) {
    if (StatusBar* bar = _bar.Get()) bar->AddValue();
}

void ItemBonusShop::OnBarCheker(bool full) {
    if (Engine::GameObject* icon = _icon.Get()) icon->SetActive(!full);
    if (Engine::GameObject* figure = _armature.Get()) {
        figure->SetActive(full);
        // The figure is activated first, and its animation is started only when the bar is full.
        if (auto* a = figure->GetComponent<Engine::Animator>(); full && a && a->HasController()) a->Play("1");
    }
    if (Engine::Button* b = _btnGet.Get()) b->SetInteractable(full);
}

void ItemBonusShop::Get() {
    StatusBar* bar = _bar.Get();
    if (!bar || bar->Value() < bar->Max()) return;
    ::UIHandler* host = Engine::Runtime::Current().FindObjectOfType<::UIHandler>();
    if (host) host->IsShowPanelShop = true;
    if (host)
        host->CreateWindowNamed("HWFeedback", std::make_shared<ObjectArray>(ObjectArray{
                                                  FeedbackType::CURRENCY_HARD_MEDIUM,
                                                  std::string("<sprite=\"icons_currency\" index=6> 3 Gems")}));
    // One of the two branches runs, so the gems are added once: through ShowDamage when an
    // instance exists, otherwise straight to the wallet.
    if (ShowDamage* show = ShowDamage::instance())
        show->AddHard(kGems);
    else
        _wallets.gems->Add(kGems);
    const Saver* saver = Game::Data::saver;
    AnalyticsMediatorManager::CurrencyGet("bonusFor10Ads", kGems, CurrencyType::hard,
                                          saver ? saver->hard : _wallets.gems->Value(), "main");
    // Emptying the bar also closes the guard at the top of Get, so another press pays nothing
    // until ten more adverts are counted.
    bar->Init(kAdverts, 0);
    Engine::PlayerPrefs::SetInt(kAdsPlayedKey, 0);
    // The key holds the number of the next collection, not of those done: the first one finds no
    // key, reports 1 and stores 2.
    const int n = Engine::PlayerPrefs::GetInt(kBonusChestCountKey, 1);
    Engine::PlayerPrefs::SetInt(kBonusChestCountKey, n + 1);
    AnalyticsMediatorManager::BonusChest(n);
    Game::Data::Save();
}
