/*
 * Supplies the texts and payouts of the individual bonus windows on top of the life cycle in
 * HWBonusWindow. The income and mana windows work out their amount in Description and store it on
 * the bonus, so Grant pays the very figure the player was shown; this relies on the base Init
 * calling Description first. Income, gems and mana then leave through HideWithPopup. The game
 * speed window carries no real bonus, and just announces its activation and destroys itself on its
 * own timing.
 */
#include "meta/HWBonusWindows.h"

#include "castle/CastleView.h"
#include "castle/PriceUtils.h"
#include "kit/SaturatingInt.h"
#include "platform/core/GameObject.h"
#include "platform/text/CompositeFormat.h"
#include "services/AnalyticsMediatorManager.h"
#include "shell/Dispatcher.h"
#include "shell/GameData.h"
#include "shell/Saver.h"

#include <any>

namespace {

// The income bonus is this many times GenerateCoins: an income of 50 gives 600 coins.
constexpr int kIncomeCycles = 12;
constexpr float kSpeedHudDelay = 0.15f;
constexpr float kSpeedDestroyEarly = 0.2f;
// Passed as a format argument wherever a sprite name needs quotes around it.
const std::string kQuote(1, '"');

// The format receives the multiplier as {0} and the duration as {1}, so 120 seconds reads "2m 0
// s"; the tail is added after formatting.
std::string BoostDescription(const char* format, const Bonus& b, const char* tail) {
    return Engine::CompositeFormat::Format(format, b.EffectMultiplier(), HWBonusWindow::DurationText(b.ActiveTime())) +
           tail;
}

int SavedLevel() {
    const Saver* saver = Game::Data::saver;
    return saver ? saver->level : 0;
}

}  // namespace

std::string HWBonusCastleBoost::Description() {
    // _bonus can be dereferenced without a check because the base Init puts a blank one in place
    // before asking for the text.
    return BoostDescription("Increases earnings from your Town Hall by <#54E153>x{0}</color>\nfor <#54E153>{1}</color>",
                            *_bonus, "");
}

std::string HWBonusMineBoost::Description() {
    return BoostDescription("Increases earnings from all your mines by <#54E153>x{0}</color>\nfor <#54E153>{1}</color>",
                            *_bonus, "!");
}

std::string HWBonusMoveFaster::Description() {
    return BoostDescription(
        "Your heroes will move, attack and heal <#54E153>x{0}</color> times faster during <#54E153>{1}</color>",
        *_bonus, "!");
}

void HWBonusHealth::OnHidden() {
    // The HUD events go out before the base method, which starts the destruction of this window.
    for (HEvent e : {HEvent::UI_HUD_OTHER_GROUP_HIDE, HEvent::UI_RIGHT_PANEL_SHOW_HIDE, HEvent::UI_LEFT_PANEL_SHOW_HIDE,
                     HEvent::UI_OFFERS_PANEL_SHOW_HIDE, HEvent::UI_BOTTOM_PANEL_SHOW_HIDE})
        Dispatcher::Send(e, std::any(true));
    HWBonusWindow::OnHidden();
}

std::string HWBonusExtraIncome::Description() {
    const CastleView* castle = CastleView::instance();
    // Stored on the bonus here, because Grant reads the amount back and does not recompute it. A
    // change in income while the window is open therefore does not alter the payout. Without a
    // castle the amount is 0.
    _bonus->SetValue((castle ? castle->GenerateCoins() : 0) * kIncomeCycles);
    return Engine::CompositeFormat::Format(
        "Get <#ffd400>{0}</color><sprite={1}icon_bonuse_atlas{2} index=1> <#ffd400>gold coins</color> for\nwatching a "
        "short videos!",
        PriceUtils::ConvrsionMoneyText(_bonus->RewardValue()), kQuote, kQuote);
}

void HWBonusExtraIncome::Grant() {
    const int coins = _bonus->RewardValue();
    _coinsController->Add(coins);
    // Logged after Add, so the balance reported already includes the reward.
    AnalyticsMediatorManager::CurrencyGet("BonusExtraIncome", coins, CurrencyType::other, _coinsController->Value(),
                                          "main");
    HideWithPopup(FeedbackType::CURRENCY_SOFT_MEDIUM,
                  "<sprite=\"icons_currency\" index=4> " + PriceUtils::ConvrsionMoneyText(coins) + " Coins");
}

std::string HWBonusGems::Description() {
    return Engine::CompositeFormat::Format(
        "Get <#55E756>{0}</color><sprite={1}icon_bonuse_atlas{2} index=3> <#55E756>free gems</color> for\nwatching a "
        "short video!",
        _bonus->RewardValue(), kQuote, kQuote);
}

void HWBonusGems::Grant() {
    const int gems = _bonus->RewardValue();
    _gemsController->Add(gems);
    AnalyticsMediatorManager::CurrencyGet("VideoReward", gems, CurrencyType::hard, _gemsController->Value(), "main");
    HideWithPopup(FeedbackType::CURRENCY_HARD_MEDIUM,
                  Engine::CompositeFormat::Format("<sprite=\"icons_currency\" index=6> {0} Gems", gems));
}

std::string HWBonusMana::Description() {
    const int mana = ManaFor(SavedLevel());
    // Fixes the amount for Grant, so the payout matches the text even if the level changes in
    // between.
    _bonus->SetValue(mana);
    return Engine::CompositeFormat::Format(
        "Get <#FF78D7>{0}<sprite=\"icons_currency\" index=10> free Mana points</color> for\nwatching videos!", mana);
}

void HWBonusMana::Grant() {
    const int mana = _bonus->RewardValue();
    if (Saver* saver = Game::Data::saver) {
        saver->xp = WickerTools::SaturatingAdd(saver->xp, mana);
        // Has to follow the xp change, so that the flag reflects the new total.
        saver->UpdateUpgradeBool();
    }
    HideWithPopup(FeedbackType::CURRENCY_MANA_FEW,
                  Engine::CompositeFormat::Format("<sprite=\"icons_currency\" index=10> {0} Power Mana", mana));
}

void HWBonusGameSpeed::Init(const ObjectArrayPtr& param) {
    // The arguments are [minutes, price], not the base's [bonus, sender]. They are read before the
    // base Init because that call already builds the description from _minutes. A missing or
    // wrongly typed entry leaves the member's value unchanged.
    if (param && !param->empty())
        if (const int* m = std::any_cast<int>(&(*param)[0])) _minutes = *m;
    if (param && param->size() > 1)
        if (const int* p = std::any_cast<int>(&(*param)[1])) _price = *p;
    // No bonus travels with this window: the base fills a blank one.
    HWBonusWindow::Init(std::make_shared<ObjectArray>(ObjectArray{std::make_shared<Bonus>(0)}));
}

std::string HWBonusGameSpeed::Description() {
    return Engine::CompositeFormat::Format(
        "Save time<space=-0.25em>!\n<#54E153>Double your game speed</color> for <#54E153>{0} "
        "minutes</color><space=-0.25em>!",
        _minutes);
}

void HWBonusGameSpeed::Grant() {
    Hide();
    Dispatcher::Send(HEvent::ON_ACTIVATED_BONUS_GAME_SPEED);
}

// Replaces the base behaviour and does not call it, so DestroyRoutine alone is responsible for
// destroying the window. Without an animator the length is 0.
void HWBonusGameSpeed::OnHidden() {
    StartCoroutine(DestroyRoutine(Animator() ? Animator()->CurrentStateLength(0) : 0.f));
}

Engine::Routine HWBonusGameSpeed::DestroyRoutine(float length) {
    co_await Engine::WaitForSecondsRealtime{kSpeedHudDelay};
    for (HEvent e :
         {HEvent::UI_HUD_OTHER_GROUP_HIDE, HEvent::UI_RIGHT_PANEL_SHOW_HIDE, HEvent::UI_OFFERS_PANEL_SHOW_HIDE,
          HEvent::UI_LEFT_PANEL_SHOW_HIDE, HEvent::UI_BOTTOM_PANEL_SHOW_HIDE})
        Dispatcher::Send(e, std::any(true));
    // Destroys the window a little before the animation would end: for a state of 1 second it
    // waits 0.15 and then 0.8, 0.95 in all. At 0.2 seconds or less the second wait is skipped.
    if (length - kSpeedDestroyEarly > 0) co_await Engine::WaitForSecondsRealtime{length - kSpeedDestroyEarly};
    // Comes last, as it also leads to OnDestroy, which sends "ResumeInfo".
    Engine::Object::Destroy(&gameObject());
}
