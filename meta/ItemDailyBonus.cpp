/*
 * Drives the look of one day cell and the timing of its animations. Init stores the state and
 * SetState turns it into pictures, tints, labels and an animation. A click changes the look but
 * not the stored state, so _isClick is what marks the cell as taken. Two coroutines wait for
 * animations: one returns an available cell to its selected animation after it emerges, the other
 * sends the closing event after a click.
 */
#include "meta/ItemDailyBonus.h"

#include "platform/core/GameObject.h"
#include "platform/text/CompositeFormat.h"
#include "shell/Dispatcher.h"

#include <algorithm>
#include <cstddef>

namespace {

// Gives null past the end of the list, so a short resource list leaves the current picture or
// colour in place. The pointer refers into the list and must not outlive a change to it.
template <class T>
const T* At(const std::vector<T>& list, size_t i) {
    return i < list.size() ? &list[i] : nullptr;
}

// Switches the component's whole object, not just the component, and accepts null.
void SetShown(Engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}

}  // namespace

void ItemDailyBonus::Init(DailyBonusState state) {
    _state = state;
    SetState(state);
}

// Applies a look without storing the state; Init does the storing. OnClick relies on this to show
// RECEIVED while _state stays as it was.
void ItemDailyBonus::SetState(DailyBonusState state) {
    // The enum value is the position in the cell and header lists, so RECEIVED reads entry 2 and
    // the lists must follow the enum's order.
    const auto index = static_cast<size_t>(state);
    const bool currency = _type == DailyBonusType::CURRENCY;
    const bool received = state == DailyBonusState::RECEIVED;
    if (Engine::Image* icon = _icon.Get()) {
        if (_type == DailyBonusType::CHEST_DEFAULT)
            if (const Engine::Sprite* s = At(_resources._icons, state == DailyBonusState::AVAILABLE ? 0 : 1))
                icon->SetSprite(*s);
        if (const Engine::Color* c = At(_resources._colors, received ? 1 : 0)) icon->SetColor(*c);
    }
    if (Engine::GameObject* glow = _glow.Get()) glow->SetActive(state == DailyBonusState::AVAILABLE);
    if (Engine::GameObject* check = _check.Get()) check->SetActive(received);
    if (Engine::TextLabel* claim = _labelClaim.Get()) {
        const bool magic = _type == DailyBonusType::CHEST_MAGIC;
        // A locked cell shows its label only for the magic chest, as a promise of the prize; other
        // locked cells hide it.
        if (state == DailyBonusState::LOCKED) {
            claim->SetText(magic ? LABEL_MAGIC_CHEST : CLAIM);
            SetShown(claim, magic);
        } else if (state == DailyBonusState::AVAILABLE) {
            claim->SetText(CLAIM);
            SetShown(claim, true);
        } else {
            SetShown(claim, false);
        }
    }
    if (Engine::TextLabel* amount = _amount.Get()) {
        // Only the received tint is applied; in other states the amount keeps the colour it has.
        if (received && currency)
            if (const Engine::Color* c = At(_resources._colors, 1)) amount->SetColor(*c);
        SetShown(amount, currency);
    }
    if (Engine::Image* cell = _cell.Get())
        if (const Engine::Sprite* s = At(_resources._cells, index)) cell->SetSprite(*s);
    if (Engine::Image* header = _header.Get())
        if (const Engine::Sprite* s = At(_resources._headers, index)) header->SetSprite(*s);
    if (Engine::Animator* a = _animator.Get(); a && a->HasController()) {
        switch (state) {
            case DailyBonusState::LOCKED:
                a->Play("Normal");
                break;
            case DailyBonusState::AVAILABLE:
                a->Play("Selected");
                break;
            case DailyBonusState::RECEIVED:
                // "Click" is for a cell taken just now; one that was already received when the
                // window opened plays "Normal".
                a->Play(_isClick ? "Click" : "Normal");
                break;
        }
    }
}

void ItemDailyBonus::SetCount(int count) {
    if (_type != DailyBonusType::CURRENCY) return;
    if (Engine::TextLabel* amount = _amount.Get()) amount->SetText(Engine::CompositeFormat::Format("{0}", count));
}

// "Emergence" replaces the animation that SetState started, so an available cell needs "Selected"
// started again afterwards.
void ItemDailyBonus::AnimationEmergencePlay() {
    Engine::Animator* a = _animator.Get();
    if (!a || !a->HasController()) return;
    a->Play("Emergence");
    if (_state == DailyBonusState::AVAILABLE) StartCoroutine(SelectAfterEmergence());
}

// Waits in real time, so a changed time scale does not stretch it. The animator, state and click
// are checked again after the wait, because a click in between must keep its own animation.
Engine::Routine ItemDailyBonus::SelectAfterEmergence() {
    Engine::Animator* a = _animator.Get();
    co_await Engine::WaitForSecondsRealtime{a ? a->CurrentStateLength(0) : 0.f};
    if (Engine::Animator* now = _animator.Get(); now && _state == DailyBonusState::AVAILABLE && !_isClick)
        now->Play("Selected");
}

// Does not test for AVAILABLE, so the caller must pick the right cell. _isClick is set before
// SetState, which reads it to choose "Click".
void ItemDailyBonus::OnClick() {
    if (_isClick) return;
    _isClick = true;
    SetState(DailyBonusState::RECEIVED);
    StartCoroutine(CloseAfterClick());
}

Engine::Routine ItemDailyBonus::CloseAfterClick() {
    Engine::Animator* a = _animator.Get();
    const float length = a && a->HasController() ? a->CurrentStateLength(0) : 0.f;
    // A 1.5 second animation gives a wait of 0.63; one shorter than the lead, or no animation,
    // gives 0 rather than a negative time.
    co_await Engine::WaitForSecondsRealtime{std::max(0.f, length - kClickLead)};
    Dispatcher::Send(HEvent::ON_CLICK_ITEMS_DAILY);
}
