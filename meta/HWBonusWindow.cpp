/*
 * Carries a bonus window from opening to closing, leaving the text, the payout and the way it goes
 * away to derived classes. Adverts and gem purchases both end in PurchasingBonus, where _granted
 * lets only the first one reach Grant. Init settles _bonus before it asks for the description and
 * the price, because both are read from it. Hide runs once and hands over to OnHidden.
 */
#include "meta/HWBonusWindow.h"

#include "platform/core/GameObject.h"
#include "platform/text/CompositeFormat.h"
#include "platform/text/NumberFormat.h"
#include "services/AnalyticsMediatorManager.h"
#include "shell/Dispatcher.h"
#include "shell/EventManager.h"
#include "shell/GameData.h"
#include "shell/Saver.h"
#include "shell/ui/UIHandler.h"

#include <cmath>

void HWBonusWindow::Awake() {
    Widget::Awake();
    _addToStack = true;
    _wallets.Resolve();
    _coinsController = _wallets.coins;
    _gemsController = _wallets.gems;
    if (Engine::Button* b = _btnBuy.Get()) b->onClick += Engine::Delegate<>(this, &HWBonusWindow::OnBuy);
    if (Engine::Button* b = _btnAds.Get()) b->onClick += Engine::Delegate<>(this, &HWBonusWindow::OnAds);
    if (Engine::Button* b = _btnClose.Get()) b->onClick += Engine::Delegate<>(this, &HWBonusWindow::OnClose);
    // Looks for the component on the window's own object only when none was assigned.
    if (!_playReward) _playReward = GetComponent<PlayReward>();
    if (PlayReward* reward = _playReward.Get()) {
        reward->nameRewardVideo = Placement();
        reward->PlayedEvent += Engine::Delegate<>(this, &HWBonusWindow::PurchasingBonus);
        reward->LoadingEvent += Engine::Delegate<>(this, &HWBonusWindow::ShowNoAdvert);
    }
    if (Engine::TextLabel* l = _labelNoAdvert.Get()) l->gameObject().SetActive(false);
}

void HWBonusWindow::Start() { EventManager::TriggerEvent("ButtonPressed", &gameObject(), "PauseInfo"); }

// The pause sent in Start ends when the object is destroyed, not when it is hidden, so a derived
// OnHidden must see to it that the window is destroyed.
void HWBonusWindow::OnDestroy() { EventManager::TriggerEvent("ButtonPressed", &gameObject(), "ResumeInfo"); }

void HWBonusWindow::Init(const ObjectArrayPtr& param) {
    Widget::Init(param);
    if (param && !param->empty())
        if (const auto* b = std::any_cast<std::shared_ptr<Bonus>>(&(*param)[0])) _bonus = *b;
    if (param && param->size() > 1)
        if (const auto* s = std::any_cast<Engine::Component*>(&(*param)[1])) _sender = *s;
    if (!_bonus) {
        Engine::Log::Error(std::string(TypeName()) + ": opened without a bonus", Name());
        // A blank bonus stands in so that Description, which dereferences _bonus in several
        // windows, has something to read.
        _bonus = std::make_shared<Bonus>(0);
    }
    if (Engine::TextLabel* d = _labelDescription.Get()) d->SetText(Description());
    if (Engine::TextLabel* l = _labelBtnBy.Get()) {
        const Engine::Button* buy = _btnBuy.Get();
        // The icon reflects whether the button is usable at this moment; later changes to the
        // button do not update the label.
        l->SetText(GemLabel(Price(), buy && buy->interactable()));
    }
}

std::string HWBonusWindow::GemLabel(int price, bool interactable) {
    return Engine::CompositeFormat::Format("{0}<sprite={1}icons_currency{2} index={3}>", price, std::string(1, '"'),
                                           std::string(1, '"'), interactable ? 6 : 7);
}

std::string HWBonusWindow::DurationText(float seconds) {
    // The test is strict: 60 gives "60 seconds", while 90 gives "1m 30 s", from 90 / 60 rounded
    // down and the remainder of 30.
    if (seconds > 60)
        return Engine::CompositeFormat::Format("{0}m {1} s",
                                               static_cast<int>(std::floor(std::fmod(seconds, 3600.f) / 60)),
                                               static_cast<int>(std::floor(std::fmod(seconds, 60.f))));
    return Engine::NumberFormat::ToString(static_cast<double>(seconds)) + " seconds";
}

void HWBonusWindow::Show() {
    Widget::Show();
    Widget::HideHUD();
}

void HWBonusWindow::Hide() {
    if (_hidden) return;
    // Set before the base call and OnHidden, so a repeated Hide cannot run the closing steps
    // again.
    _hidden = true;
    Widget::Hide();
    OnHidden();
}

void HWBonusWindow::OnAds() {
    // Clears the message of an earlier failed attempt before trying again.
    if (Engine::TextLabel* l = _labelNoAdvert.Get()) l->gameObject().SetActive(false);
    if (PlayReward* reward = _playReward.Get()) reward->Play();
}

void HWBonusWindow::ShowNoAdvert() {
    if (Engine::TextLabel* l = _labelNoAdvert.Get()) {
        l->SetText(kNoAdvertText);
        l->gameObject().SetActive(true);
    }
}

void HWBonusWindow::OnBuy() {
    const int price = Price();
    if (!_gemsController->Spend(price)) {
        if (::UIHandler* host = UIHandler())
            if (Widget* shop = host->GetPanelNamed("HPShop")) shop->Show();
        return;
    }
    // A second press would spend gems again while PurchasingBonus ignored it, so the button loses
    // its handlers as soon as the payment succeeds.
    RemoveHandlers(_btnBuy.Get());
    PurchasingBonus();
    const Saver* saver = Game::Data::saver;
    AnalyticsMediatorManager::SpendHard(GemItemName(), price, CurrencyType::hard, "VideoBonus",
                                        saver ? saver->hard : _gemsController->Value());
}

void HWBonusWindow::PurchasingBonus() {
    if (_granted) return;
    // Set before Grant, so a call that arrives while the reward is being paid is turned away.
    _granted = true;
    Grant();
}

void HWBonusWindow::OnClose() {
    RemoveHandlers(_btnClose.Get());
    Decline();
}

void HWBonusWindow::Decline() {
    Hide();
    Dispatcher::Send(HEvent::UI_WINDOW_BONUS_CLOSE, std::any(BonusArgs(_bonus, _sender.Get())));
}

void HWBonusWindow::HideWithPopup(FeedbackType kind, const std::string& text) {
    // Nothing is sent to the dispatcher here: the bonus and its sender travel on as the popup's
    // third argument.
    Hide();
    if (::UIHandler* host = UIHandler())
        host->CreateWindowNamed(
            "HWFeedback", std::make_shared<ObjectArray>(ObjectArray{kind, text, BonusArgs(_bonus, _sender.Get())}));
}

void HWBonusWindow::RemoveHandlers(Engine::Button* b) {
    if (b) b->onClick.Clear();
}
