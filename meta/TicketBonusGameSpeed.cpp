/*
 * Runs a timed double-speed bonus from a HUD ticket. A tap opens a window, and a Dispatcher event,
 * not the tap itself, leads to Activate, which turns the speed on and starts two coroutines: one
 * times the animation and the timer label, the other counts down and ends the bonus through Reset.
 * _state decides whether taps count and whether Reset has a running bonus to undo, while _counting
 * tells whether _routine may be stopped. Build must link the button before Awake runs, because
 * Awake attaches the click handler.
 */
#include "meta/TicketBonusGameSpeed.h"

#include "battle/BattleUnit.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/text/CompositeFormat.h"
#include "platform/text/Rounding.h"
#include "shell/Dispatcher.h"
#include "shell/ui/UIHandler.h"
#include "shell/ui/UiBuilder.h"

#include <memory>

namespace {
constexpr float kRollbackDelay = 1.3f;
constexpr float kTimerDelay = 0.55f;
}  // namespace

void TicketBonusGameSpeed::Awake() {
    // The window is given whole minutes: 300 seconds becomes 5, and 90 becomes 1 because the
    // integer division drops the rest.
    _effectTime = Engine::SaturatingToInt32(static_cast<double>(_activeTime)) / 60;
    if (!_animator) _animator = GetComponent<Engine::Animator>();
    if (Engine::Button* b = _button.Get()) b->onClick += Engine::Delegate<>(this, &TicketBonusGameSpeed::OnClick);
    Dispatcher::OnActivatedBonusGameSpeed += Dispatcher::NoArgHandler(this, &TicketBonusGameSpeed::Activate);
}

void TicketBonusGameSpeed::Start() { Init(); }

void TicketBonusGameSpeed::OnDestroy() {
    // The event is static and outlives this ticket, so the handler added in Awake has to be
    // removed here.
    Dispatcher::OnActivatedBonusGameSpeed -= Dispatcher::NoArgHandler(this, &TicketBonusGameSpeed::Activate);
}

void TicketBonusGameSpeed::Play(const char* state) {
    if (Engine::Animator* a = _animator.Get(); a && a->HasController()) a->Play(state);
}

void TicketBonusGameSpeed::Init() {
    // Set before Reset, so that the first reset skips the "Scale" animation meant for the end of a
    // bonus.
    _state = BonusState::NORMAL;
    if (Engine::TextLabel* x = _xN.Get()) x->SetText(Engine::CompositeFormat::Format("x{0}", _effectMultiplier));
    Reset();
}

void TicketBonusGameSpeed::Reset() {
    if (Engine::TextLabel* t = _lblTimer.Get()) t->gameObject().SetActive(false);
    Play("Normal");
    // Only a running bonus needs its countdown stopped and its state restored. When Countdown
    // itself calls in, _counting is already false, so the coroutine does not stop itself.
    if (_state == BonusState::ACTIVATE) {
        if (_counting) StopCoroutine(_routine);
        _counting = false;
        _state = BonusState::NORMAL;
        Play("Scale");
    }
    // Done in both states, so starting the ticket also clears the SpeedTicket source.
    BattleUnit::SetDoubleSpeed(BattleUnit::DoubleSpeedSource::SpeedTicket, false);
}

void TicketBonusGameSpeed::OnClick() {
    if (_state != BonusState::NORMAL) return;
    ::UIHandler* host = Engine::Runtime::Current().FindObjectOfType<::UIHandler>();
    if (host)
        host->CreateWindowNamed("HWBonusGameSpeed",
                                std::make_shared<ObjectArray>(ObjectArray{_effectTime, _anotherPrice}));
}

void TicketBonusGameSpeed::Activate() {
    _state = BonusState::ACTIVATE;
    StartCoroutine(LabelRoutine());
    _timer.Start(_activeTime);
    // A second activation during a bonus replaces the old countdown. Two running at once would
    // both update _timer and make it run too fast.
    if (_counting) StopCoroutine(_routine);
    _counting = true;
    _routine = StartCoroutine(Countdown());
    BattleUnit::SetDoubleSpeed(BattleUnit::DoubleSpeedSource::SpeedTicket, true);
}

Engine::Routine TicketBonusGameSpeed::LabelRoutine() {
    co_await Engine::WaitForSeconds{kRollbackDelay};
    Play("Rollback");
    co_await Engine::WaitForSeconds{kTimerDelay};
    // The label is due 1.3 + 0.55 = 1.85 seconds after activation. A bonus that ended sooner
    // leaves the state at NORMAL, and the label stays hidden.
    if (_state != BonusState::ACTIVATE) co_return;
    if (Engine::TextLabel* t = _lblTimer.Get()) t->gameObject().SetActive(true);
}

Engine::Routine TicketBonusGameSpeed::Countdown() {
    while (true) {
        if (_timer.StartTime <= 0) {
            _timer.Stop();
            _timer.Clear();
            _counting = false;  // ends here, not stopped from inside
            Reset();
            co_return;
        }
        _timer.Update(Engine::Time::DeltaTime());
        // Minutes are unpadded and seconds take two digits, so 4 and 5 read "4m:05s".
        if (_activeTime > 0 && _state == BonusState::ACTIVATE)
            if (Engine::TextLabel* t = _lblTimer.Get())
                t->SetText(Engine::CompositeFormat::Format("{0:0}m:{1:00}s", _timer.Minute, _timer.Second));
        co_await Engine::NextFrame{};
    }
}

namespace {
constexpr Engine::Vector2 kCentre{0.5f, 0.5f};
const Engine::Color kGold = Engine::Color::FromHex("#FFD400");
}  // namespace

TicketBonusGameSpeed* TicketBonusGameSpeed::Build(Engine::GameObject& place) {
    using namespace UiBuilder;
    const bool wasActive = place.activeSelf();
    place.SetActive(false);  // the ticket wakes with its fields set
    auto* ticket = place.AddComponent<TicketBonusGameSpeed>();
    ticket->_animator = place.AddComponent<Engine::Animator>("SpeedTicket");
    Engine::Image* back = Picture(place, "Back", "speed/ticket", kCentre, {0, 0}, {150, 96});
    ticket->_button = back->gameObject().AddComponent<Engine::Button>();
    Engine::TextLabel* x = Label(back->gameObject(), "xN", "", 46, kCentre, {0, 4}, {140, 80});
    x->raycastTarget = false;
    ticket->_xN = x;
    Engine::TextLabel* timer = Label(place, "Timer", "", 30, {0.5f, 0}, {0, -40}, {200, 40}, kGold);
    timer->raycastTarget = false;
    timer->gameObject().SetActive(false);
    ticket->_lblTimer = timer;
    // Restores the place's earlier state instead of forcing it on, so a place that was hidden
    // stays hidden.
    place.SetActive(wasActive);
    return ticket;
}
