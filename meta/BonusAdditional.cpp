/*
 * Runs the second ticket as a loop over one countdown. While the main ticket has an active bonus,
 * Update has CreateOffer draw an offer; its expiry, a closed window or an accrued bonus leads to
 * Refresh, which starts the recharge, and the end of the recharge calls CreateOffer again.
 * isActive marks an offer on show, while _state tells a recharge from waiting or offering.
 */
#include "meta/BonusAdditional.h"

#include "meta/BonusWindowNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/text/CompositeFormat.h"
#include "shell/Dispatcher.h"
#include "shell/ui/UIHandler.h"

namespace {
bool OffersKind(BonusType t) {
    return t == BonusType::EXTRA_INCOME || t == BonusType::GEMS || t == BonusType::CHEST || t == BonusType::MANA;
}
}  // namespace

void BonusAdditional::Awake() {
    UIHandler = Engine::Runtime::Current().FindObjectOfType<::UIHandler>(true);
    Dispatcher::OnWindowsBonusClose += Dispatcher::OneArgHandler(this, &BonusAdditional::Refresh);
    Dispatcher::OnAccrualBonus += Dispatcher::OneArgHandler(this, &BonusAdditional::Activate);
}

void BonusAdditional::OnDestroy() {
    Dispatcher::OnWindowsBonusClose -= Dispatcher::OneArgHandler(this, &BonusAdditional::Refresh);
    Dispatcher::OnAccrualBonus -= Dispatcher::OneArgHandler(this, &BonusAdditional::Activate);
}

void BonusAdditional::Update() {
    // The REFRESH test keeps a new offer from cutting a recharge short, and _nextTry spaces out
    // draws that found nothing.
    const HPBonusStore* main = _hPBonusStore.Get();
    if (main && main->isActiveBonus && !isActive && _state != HPBonusStore::BonusState::REFRESH &&
        Engine::Time::Now() >= _nextTry)
        CreateOffer();
    if (Engine::Button* b = _btnTicketInsta.Get())
        if (Engine::Transform* p = b->transform().parent()) p->gameObject().SetActive(isActive);
}

void BonusAdditional::CreateOffer() {
    HPBonusStore* main = _hPBonusStore.Get();
    // The main bonus may have ended during the recharge. Going back to ALIVE lets Update make an
    // offer once another one runs.
    if (!main || !main->isActiveBonus) {
        isActive = false;
        _state = HPBonusStore::BonusState::ALIVE;
        return;
    }
    _currentBonus = main->CreateInsta();
    if (!_currentBonus) {
        // Waiting again (also after a recharge); the next try draws again.
        _state = HPBonusStore::BonusState::ALIVE;
        _nextTry = Engine::Time::Now() + kRetrySeconds;
        return;
    }
    if (Engine::Image* icon = _ticketIcon.Get()) icon->SetSprite(_currentBonus->IconSprite());
    if (Engine::Button* b = _btnTicketInsta.Get()) {
        // Cleared first, or each new offer would add a handler and one tap would open several
        // windows.
        b->onClick.Clear();
        b->onClick += Engine::Delegate<>(this, &BonusAdditional::Tap);
    }
    _state = HPBonusStore::BonusState::ALIVE;
    isActive = true;
    RestartTimer(_lifetime);
}

void BonusAdditional::Tap() {
    if (_state != HPBonusStore::BonusState::ALIVE || !_currentBonus) return;
    if (!OffersKind(_currentBonus->Type())) return;
    // The offer's clock is stopped while its window is up; Refresh starts it again with the
    // recharge time.
    _timer.Stop();
    if (::UIHandler* host = UIHandler.Get())
        host->CreateWindowNamed(
            BonusWindowName(_currentBonus->Type()),
            std::make_shared<ObjectArray>(ObjectArray{_currentBonus, static_cast<Engine::Component*>(this)}));
}

bool BonusAdditional::Mine(const std::any& args) const {
    // The pointer form of any_cast gives null for a payload of another type instead of throwing.
    const auto* a = std::any_cast<BonusArgs>(&args);
    return a && a->From(this);
}

// Refresh drops events of other senders, so this ticket's own calls name it as the sender.
void BonusAdditional::RefreshSelf() { Refresh(std::any(BonusArgs(_currentBonus, this))); }

void BonusAdditional::Refresh(const std::any& args) {
    if (!Mine(args)) return;
    isActive = false;
    _state = HPBonusStore::BonusState::REFRESH;
    if (Engine::Button* b = _btnTicketInsta.Get())
        if (Engine::Transform* p = b->transform().parent()) p->gameObject().SetActive(false);
    RestartTimer(_currentBonus ? _currentBonus->RechargeDuration() : 0.f);
    for (HEvent e :
         {HEvent::UI_RIGHT_PANEL_SHOW_HIDE, HEvent::UI_LEFT_PANEL_SHOW_HIDE, HEvent::UI_OFFERS_PANEL_SHOW_HIDE,
          HEvent::UI_BOTTOM_PANEL_SHOW_HIDE, HEvent::UI_HUD_OTHER_GROUP_HIDE})
        Dispatcher::Send(e, std::any(true));
}

void BonusAdditional::Activate(const std::any& args) {
    if (!Mine(args)) return;
    RefreshSelf();
    for (HEvent e : {HEvent::UI_RIGHT_PANEL_SHOW_HIDE, HEvent::UI_LEFT_PANEL_SHOW_HIDE,
                     HEvent::UI_OFFERS_PANEL_SHOW_HIDE, HEvent::UI_BOTTOM_PANEL_SHOW_HIDE})
        Dispatcher::Send(e, std::any(true));
}

void BonusAdditional::RestartTimer(float seconds) {
    _timer.Start(seconds);
    _timer.Update(0);
    // Countdown itself gets here through CreateOffer or RefreshSelf, so this may stop the routine
    // that is still running the call.
    StopCoroutine(_routine);
    _routine = StartCoroutine(Countdown());
}

Engine::Routine BonusAdditional::Countdown() {
    for (;;) {
        if (_timer.StartTime <= 0) {
            _timer.Stop();
            _timer.Clear();
            // In REFRESH the recharge is over; otherwise the offer ran out unused.
            if (_state == HPBonusStore::BonusState::REFRESH)
                CreateOffer();
            else
                RefreshSelf();
            // A new countdown may have been started just above, so this one has to end here or two
            // would drive the same timer.
            co_return;
        }
        _timer.Update();
        if (Engine::TextLabel* l = _labelLifetime.Get())
            l->SetText(Engine::CompositeFormat::Format("{0:00}:{1:00}s", _timer.Minute, _timer.Second));
        co_await Engine::NextFrame{};
    }
}
