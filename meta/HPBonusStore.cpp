/*
 * Runs the bonus ticket as a cycle of three states driven by one countdown. Create draws a bonus
 * and offers it (ALIVE), Activate runs a bonus that was taken (ACTIVATE), and Refresh hides the
 * ticket for the recharge (REFRESH), after which TimerEnd calls Create again. The steps are linked
 * by dispatcher messages whose BonusArgs name the bonus and the panel it came from, so a panel can
 * ignore those of others. Accrual switches a bonus's effect on in the battle and castle classes,
 * and Repeal switches it off.
 */
#include "meta/HPBonusStore.h"

#include "battle/BattleUnit.h"
#include "battle/LevelBuilder.h"
#include "castle/CastleView.h"
#include "castle/HealHome.h"
#include "meta/BonusWindowNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/text/CompositeFormat.h"
#include "shell/Dispatcher.h"
#include "shell/GameData.h"
#include "shell/Saver.h"
#include "shell/ui/UIHandler.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kInstaDraws = 10;

// Minute 1 and Second 5 read "01:05s".
std::string MinutesSeconds(const Clock& c) {
    return Engine::CompositeFormat::Format("{0:00}:{1:00}s", c.Minute, c.Second);
}

// Without a saver no mine counts as rebuilt, which keeps the mine boost from being offered on the
// first draw.
bool AnyMineRebuilt() {
    const Saver* saver = Game::Data::saver;
    if (!saver) return false;
    for (const char* mine : {"Copper", "Silver", "Gold"})
        if (std::find(saver->rebuilded.begin(), saver->rebuilded.end(), mine) != saver->rebuilded.end()) return true;
    return false;
}

// The pointer form of any_cast gives null for a payload of another type, where the reference form
// would throw.
const BonusArgs* ArgsOf(const std::any& a) { return std::any_cast<BonusArgs>(&a); }

}  // namespace

void HPBonusStore::Awake() {
    Widget::Awake();
    // References that are already set are kept; only missing ones are looked up on the bar and the
    // button.
    if (Engine::GameObject* bar = _progressBar.Get(); bar && !_fill)
        _fill = bar->GetComponentInChildren<Engine::Image>();
    if (Engine::Button* b = _btnTicket.Get(); b && !_ticketIcon) _ticketIcon = b->GetComponent<Engine::Image>();
    // A boost that ran when the last scene unloaded is over: nothing runs yet.
    BattleUnit::ClearDoubleSpeed();
    HealHome::HpHealMult = 1;
    if (Engine::Button* b = _btnTicket.Get()) b->onClick += Engine::Delegate<>(this, &HPBonusStore::OpenWindow);
    Dispatcher::OnChanceUp += Dispatcher::OneArgHandler(this, &HPBonusStore::ChanceUp);
    Dispatcher::OnChanceDown += Dispatcher::OneArgHandler(this, &HPBonusStore::ChanceDown);
    Dispatcher::OnWindowsBonusClose += Dispatcher::OneArgHandler(this, &HPBonusStore::Refresh);
    // Two handlers share this event: Activate moves the ticket's state and countdown, Accrual
    // applies the effect. Accrual takes the bonus from the message and not from _currentBonus, so
    // it still acts on the right one when Activate has already moved on.
    Dispatcher::OnAccrualBonus += Dispatcher::OneArgHandler(this, &HPBonusStore::Activate);
    Dispatcher::OnAccrualBonus += Dispatcher::OneArgHandler(this, &HPBonusStore::Accrual);
    Dispatcher::OnRepealBonus += Dispatcher::OneArgHandler(this, &HPBonusStore::Repeal);
    SetVisible(false);
}

// Mirrors the subscriptions made in Awake one for one. A handler left behind would be called on a
// destroyed panel, so a new subscription needs its line here too.
void HPBonusStore::OnDestroy() {
    Dispatcher::OnChanceUp -= Dispatcher::OneArgHandler(this, &HPBonusStore::ChanceUp);
    Dispatcher::OnChanceDown -= Dispatcher::OneArgHandler(this, &HPBonusStore::ChanceDown);
    Dispatcher::OnWindowsBonusClose -= Dispatcher::OneArgHandler(this, &HPBonusStore::Refresh);
    Dispatcher::OnAccrualBonus -= Dispatcher::OneArgHandler(this, &HPBonusStore::Activate);
    Dispatcher::OnAccrualBonus -= Dispatcher::OneArgHandler(this, &HPBonusStore::Accrual);
    Dispatcher::OnRepealBonus -= Dispatcher::OneArgHandler(this, &HPBonusStore::Repeal);
}

void HPBonusStore::Start() {
    const LevelBuilder* builder = Engine::Runtime::Current().FindObjectOfType<LevelBuilder>(true);
    // On a boss level the store is never made. The ticket stays hidden as Awake left it, and the
    // methods that use _store check it for null.
    if (builder && builder->boss) return;
    StartCoroutine(StartAfterDelay());
}

Engine::Routine HPBonusStore::StartAfterDelay() {
    co_await Engine::WaitForSeconds{kStartDelay};
    // Until the delay is over there is no pool, so chance messages are dropped and CreateInsta
    // returns nothing.
    _store = std::make_unique<BonusStore>(_data);
    Create();
}

void HPBonusStore::Update() {
    // The heal ticket never shows.
    if (Engine::Button* heal = _btnTicketHeal.Get())
        if (Engine::Transform* parent = heal->transform().parent()) parent->gameObject().SetActive(false);
}

void HPBonusStore::SetVisible(bool on) {
    if (Engine::GameObject* g = _ticketGroup.Get()) g->SetActive(on);
}

void HPBonusStore::Create() {
    _currentBonus = _store ? _store->GetRandomBonus() : nullptr;
    // A mine boost is of no use before a mine is rebuilt, so it is exchanged for a second draw.
    if (_currentBonus && _currentBonus->Type() == BonusType::MINE_BOOST && !AnyMineRebuilt())
        _currentBonus = _store->GetRandomBonus();
    // With nothing drawn the method leaves before touching state or timer, and the ticket stays
    // hidden.
    if (!_currentBonus) return;
    if (Engine::Animator* a = Animator()) a->SetEnabled(true);
    if (Engine::Image* icon = _ticketIcon.Get()) icon->SetSprite(_currentBonus->IconSprite());
    if (Engine::Image* fill = _fill.Get()) fill->SetFillAmount(1);
    if (Engine::TextLabel* label = _label.Get()) label->SetText("Tap to open");
    // The state comes before RestartTimer, which reads it to choose the label that shows the time.
    _state = BonusState::ALIVE;
    RestartTimer(_lifetime);
    SetVisible(true);
    Widget::Show();
}

void HPBonusStore::RestartTimer(float seconds) {
    _timer.Start(seconds);
    _timer.Update(0);
    // A running bonus shows its time on the main label; the offer's lifetime is over.
    const bool running = _state == BonusState::ACTIVATE;
    if (Engine::TextLabel* l = _labelLifetime.Get()) l->SetText(running ? std::string() : MinutesSeconds(_timer));
    if (running)
        if (Engine::TextLabel* l = _label.Get()) l->SetText(MinutesSeconds(_timer));
    // The old routine is stopped first, so two countdowns never run side by side and end the same
    // phase twice. The call can come from inside Timer itself, through TimerEnd and Refresh.
    StopCoroutine(_routine);
    _routine = StartCoroutine(Timer());
}

Engine::Routine HPBonusStore::Timer() {
    for (;;) {
        // StartTime is used as the seconds left, not as a moment in time: it ends the phase at 0
        // and sets the bar's fill below.
        if (_timer.StartTime <= 0) {
            // The clock is cleared before TimerEnd, because TimerEnd can start it again for the
            // next phase; clearing afterwards would wipe that new countdown. The routine then
            // returns at once, as RestartTimer has started its successor.
            _timer.Stop();
            _timer.Clear();
            TimerEnd();
            co_return;
        }
        _timer.Update();
        const float active = _currentBonus ? _currentBonus->ActiveTime() : 0.f;
        if (active > 0 && _state == BonusState::ACTIVATE) {
            if (Engine::TextLabel* l = _label.Get()) l->SetText(MinutesSeconds(_timer));
            // With 15 s left of an active time of 60 the bar stands at 0.25. The test for active >
            // 0 above keeps the division from a zero divisor.
            if (Engine::Image* fill = _fill.Get()) fill->SetFillAmount(std::clamp(_timer.StartTime / active, 0.f, 1.f));
        } else if (Engine::TextLabel* l = _labelLifetime.Get()) {
            l->SetText(MinutesSeconds(_timer));
        }
        co_await Engine::NextFrame{};
    }
}

void HPBonusStore::TimerEnd() {
    switch (_state) {
        case BonusState::REFRESH:
            Create();
            break;
        case BonusState::ACTIVATE:
            // The repeal goes out first, while _currentBonus is still the bonus that ran; the
            // refresh leads on to the next draw.
            Dispatcher::Send(HEvent::ON_REPEAL_BONUS, std::any(BonusArgs(_currentBonus, this)));
            RefreshSelf();
            break;
        case BonusState::ALIVE:
            RefreshSelf();
            break;
    }
}

void HPBonusStore::OpenWindow() {
    // Only an open offer reacts to a tap; a running or recharging ticket ignores it.
    if (_state != BonusState::ALIVE || !_currentBonus) return;
    _timer.Stop();
    if (Engine::Animator* a = Animator()) a->SetEnabled(false);
    // The leading colons name the global class, since inside a widget the plain name is the
    // accessor called on the right.
    if (::UIHandler* host = UIHandler())
        host->CreateWindowNamed(
            BonusWindowName(_currentBonus->Type()),
            std::make_shared<ObjectArray>(ObjectArray{_currentBonus, static_cast<Engine::Component*>(this)}));
}

// The events reach every subscribed panel, so a handler acts only when the message names this one
// as its sender.
bool HPBonusStore::Mine(const std::any& args) const {
    const BonusArgs* a = ArgsOf(args);
    return a && a->From(this);
}

void HPBonusStore::RefreshSelf() { Refresh(std::any(BonusArgs(_currentBonus, this))); }

void HPBonusStore::Refresh(const std::any& args) {
    if (!Mine(args)) return;
    _state = BonusState::REFRESH;
    if (Engine::Animator* a = Animator()) a->SetEnabled(true);
    Widget::Hide();
    SetVisible(false);
    // Needs REFRESH set above, so that the time left does not go to the main label. Without a
    // bonus the recharge is 0 and the next draw follows without a wait.
    RestartTimer(_currentBonus ? _currentBonus->RechargeDuration() : 0.f);
    for (HEvent e :
         {HEvent::UI_RIGHT_PANEL_SHOW_HIDE, HEvent::UI_LEFT_PANEL_SHOW_HIDE, HEvent::UI_OFFERS_PANEL_SHOW_HIDE,
          HEvent::UI_BOTTOM_PANEL_SHOW_HIDE, HEvent::UI_HUD_OTHER_GROUP_HIDE})
        Dispatcher::Send(e, std::any(true));
}

void HPBonusStore::Activate(const std::any& args) {
    if (!Mine(args)) return;
    // Set before RestartTimer, so the running time goes to the main label and the lifetime label
    // is emptied.
    _state = BonusState::ACTIVATE;
    if (Engine::Animator* a = Animator()) a->SetEnabled(true);
    if (_currentBonus && _currentBonus->ActiveTime() > 0) {
        isActiveBonus = true;
        RestartTimer(_currentBonus->ActiveTime());
        if (Engine::Animator* a = Animator(); a && a->HasController()) a->Play("Activate");
    } else {
        // An instant bonus has nothing to count down, so the ticket goes straight to its recharge
        // and isActiveBonus is left alone.
        RefreshSelf();
    }
    for (HEvent e : {HEvent::UI_RIGHT_PANEL_SHOW_HIDE, HEvent::UI_LEFT_PANEL_SHOW_HIDE,
                     HEvent::UI_OFFERS_PANEL_SHOW_HIDE, HEvent::UI_BOTTOM_PANEL_SHOW_HIDE})
        Dispatcher::Send(e, std::any(true));
}

void HPBonusStore::Accrual(const std::any& args) {
    const BonusArgs* a = ArgsOf(args);
    if (!a || !a->bonus) return;
    // Done before the sender is checked: a bonus taken through another panel lowers its chance in
    // this pool too, while the effect below is applied only by the panel that offered it.
    if (_store) _store->ChanceDown(a->bonus->Type());
    if (!a->From(this)) return;
    if (a->bonus->ActiveTime() > 0)
        Engine::Log::Info("Bonus on: " + std::string(BonusTypeName(a->bonus->Type())), Name());
    // The effects are set on shared state outside this panel, so a lasting one needs its
    // counterpart in Repeal. HEALTH acts once and has none.
    switch (a->bonus->Type()) {
        case BonusType::MOVE_FASTER:
            BattleUnit::SetDoubleSpeed(BattleUnit::DoubleSpeedSource::MoveFaster, true);
            HealHome::HpHealMult = 2;
            break;
        case BonusType::MINE_BOOST:
            CastleView::MineMult = 4;
            break;
        case BonusType::HEALTH:
            if (HealHome* home = HealHome::instance.Get()) home->Revive();
            break;
        case BonusType::CASTLE_BOOST:
            if (CastleView* castle = CastleView::instance()) castle->ReduceDuration(true);
            break;
        default:
            break;
    }
}

// Puts back the normal values: heal and mine multipliers return to 1, and the speed and castle
// switches go off. Only this panel's own bonus is repealed.
void HPBonusStore::Repeal(const std::any& args) {
    const BonusArgs* a = ArgsOf(args);
    if (!a || !a->From(this) || !a->bonus) return;
    Engine::Log::Info("Bonus off: " + std::string(BonusTypeName(a->bonus->Type())), Name());
    switch (a->bonus->Type()) {
        case BonusType::MOVE_FASTER:
            BattleUnit::SetDoubleSpeed(BattleUnit::DoubleSpeedSource::MoveFaster, false);
            HealHome::HpHealMult = 1;
            break;
        case BonusType::MINE_BOOST:
            CastleView::MineMult = 1;
            break;
        case BonusType::CASTLE_BOOST:
            if (CastleView* castle = CastleView::instance()) castle->ReduceDuration(false);
            break;
        default:
            break;
    }
    isActiveBonus = false;
}

void HPBonusStore::ChanceUp(const std::any& kind) {
    // The payload must hold exactly a BonusType; another type is ignored.
    if (const auto* t = std::any_cast<BonusType>(&kind); t && _store) _store->ChanceUp(*t);
}

void HPBonusStore::ChanceDown(const std::any& kind) {
    if (const auto* t = std::any_cast<BonusType>(&kind); t && _store) _store->ChanceDown(*t);
}

// Draws until a bonus without active time turns up and drops the timed ones. The fixed number of
// draws makes the loop end even when the pool holds only timed bonuses, so callers must expect
// null.
std::shared_ptr<Bonus> HPBonusStore::CreateInsta() {
    if (!_store) return nullptr;
    for (int i = 0; i < kInstaDraws; ++i) {
        std::shared_ptr<Bonus> b = _store->GetRandomBonus();
        if (!b) return nullptr;
        if (b->ActiveTime() <= 0) return b;
    }
    return nullptr;
}
