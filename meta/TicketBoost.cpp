/*
 * Spends stored boosts from a HUD ticket and runs their effect and cooldown. Init loads the count
 * and picks the full or empty look. Use starts UseRoutine, which waits for the click animation,
 * applies the effect, saves the lowered count and starts Cooldown; that loop ends in SetCharged,
 * which removes the effect and picks the look again. _pending covers the wait and _coolingDown the
 * time after it, and Use refuses taps during both. Purchases arrive through a Dispatcher event and
 * can raise the count at any of these stages.
 */
#include "meta/TicketBoost.h"

#include "battle/DamageTaker.h"
#include "castle/CastleView.h"
#include "heroes/HeroView.h"
#include "heroes/SpawnPoint.h"
#include "meta/ShopData.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/text/CompositeFormat.h"
#include "platform/text/Rounding.h"
#include "shell/Dispatcher.h"
#include "shell/EventManager.h"
#include "shell/GameData.h"
#include "shell/ui/UIHandler.h"

#include <algorithm>
#include <memory>

namespace {

// Seconds cut from the end of the click animation, so the effect starts shortly before it
// finishes.
constexpr float kClickLead = 0.2f;
constexpr float kMedicalShare = 0.2f;
constexpr int kPotionPercent = 10;

void SetShown(Engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}

// Without a spawn point the list is empty, so an effect can loop over it without a null check.
std::vector<HeroView*> HeroesOnField() {
    SpawnPoint* spawn = SpawnPoint::instance;
    return spawn ? spawn->ActiveEnemies() : std::vector<HeroView*>{};
}

}  // namespace

const char* TicketBoost::KeyOf(BoostType type) {
    switch (type) {
        case BoostType::MEDICAL:
            return "BoostMedical";
        case BoostType::ATTACK_POTION:
            return "BoostAttackPotion";
        case BoostType::HP_POTION:
            return "BoostHpPotion";
    }
    // Reached only by a value outside the three cases; the string is the same as the initial _key.
    return "BoostKeyDefault";
}

void TicketBoost::Awake() {
    if (!_animator) _animator = GetComponent<Engine::Animator>();
    if (Engine::Button* b = _button.Get()) b->onClick += Engine::Delegate<>(this, &TicketBoost::Use);
    if (Engine::Button* b = _add.Get()) b->onClick += Engine::Delegate<>(this, &TicketBoost::OpenShop);
    Dispatcher::OnBuyBoost += Dispatcher::OneArgHandler(this, &TicketBoost::OnBuy);
}

// Pairs with the subscription in Awake, since the static event outlives the ticket.
void TicketBoost::OnDestroy() { Dispatcher::OnBuyBoost -= Dispatcher::OneArgHandler(this, &TicketBoost::OnBuy); }

void TicketBoost::Init() {
    _key = KeyOf(_type);
    // A missing key counts as 0, and so does a negative stored number: -3 becomes 0.
    _count = Engine::PlayerPrefs::HasKey(_key) ? std::max(0, Engine::PlayerPrefs::GetInt(_key, 0)) : 0;
    if (_count > 0)
        FullLook();
    else
        EmptyLook();
}

void TicketBoost::Init(int count) {
    _count = count;
    // In this mode OnBuy changes the count on the ticket but does not write it to PlayerPrefs.
    _debugMode = true;
    if (_count > 0)
        FullLook();
    else
        EmptyLook();
}

void TicketBoost::Show() {
    if (Engine::CanvasGroup* group = _canvasGroup.Get()) group->alpha = 1;
    if (Engine::Animator* a = _animator.Get(); a && a->HasController()) a->Play("Show");
}

void TicketBoost::CountLabel() {
    if (Engine::TextLabel* label = _labelCount.Get())
        label->SetText(_count > 0 ? Engine::CompositeFormat::Format("x{0}", _count) : std::string());
}

void TicketBoost::FullLook() {
    if (Engine::Image* cell = _cell.Get()) cell->SetSprite(_cellOn);
    if (Engine::Image* icon = _icon.Get()) icon->SetSprite(_iconOn);
    CountLabel();
    SetShown(_labelCount.Get(), true);
    SetShown(_add.Get(), false);
    if (Engine::Button* b = _button.Get()) b->SetInteractable(true);
    if (Engine::Image* fill = _fill.Get()) {
        fill->SetFillAmount(1);
        SetShown(fill, true);
    }
    SetShown(_labelTimer.Get(), false);
    // Records which look is on, so that OnBuy can tell whether a purchase has to switch an empty
    // ticket to the full look.
    _styleOff = false;
}

void TicketBoost::EmptyLook() {
    if (Engine::Image* cell = _cell.Get()) cell->SetSprite(_cellOff);
    if (Engine::Image* icon = _icon.Get()) icon->SetSprite(_iconOff);
    SetShown(_labelCount.Get(), false);
    SetShown(_add.Get(), true);
    if (Engine::Button* b = _button.Get()) b->SetInteractable(false);
    SetShown(_fill.Get(), false);
    SetShown(_labelTimer.Get(), false);
    _styleOff = true;
}

void TicketBoost::Use() {
    if (_count <= 0 || _pending || _coolingDown) return;
    // Set before the routine starts, because the routine clears it. Setting it afterwards could
    // leave the ticket pending for good if the routine had no wait and finished at once.
    _pending = true;
    StartCoroutine(UseRoutine());
}

Engine::Routine TicketBoost::UseRoutine() {
    float wait = 0;
    if (Engine::Animator* a = _animator.Get(); a && a->HasController()) {
        a->Play("Click");
        // A 0.5 second click state gives a wait of about 0.3. A state shorter than the lead gives
        // a negative wait, which is skipped, as is the wait without an animator controller.
        wait = a->CurrentStateLength(0) - kClickLead;
    }
    if (wait > 0) co_await Engine::WaitForSeconds{wait};
    StartEffect();
    _count = std::max(0, _count - 1);
    Engine::PlayerPrefs::SetInt(_key, _count);
    // A used boost is written at once, so a crash cannot hand it back.
    Game::Data::Save();
    _pending = false;
    if (Engine::Button* b = _button.Get()) b->SetInteractable(false);
    CountLabel();
    SetShown(_labelCount.Get(), true);
    // Keeps the full length as the divisor for the fill while _timer runs down.
    _cooldownn = _cooldown;
    SetShown(_labelTimer.Get(), true);
    _timer.Start(_cooldown);
    // Marks the ticket as not empty even at a count of 0. A purchase during the cooldown then
    // skips FullLook, which would hide the timer and enable the button.
    _styleOff = false;
    _coolingDown = true;
    _routine = StartCoroutine(Cooldown());
}

Engine::Routine TicketBoost::Cooldown() {
    SetShown(_fill.Get(), true);
    while (true) {
        // Checked before the update, so a cooldown of zero or less ends on the first pass without
        // drawing the timer.
        if (_timer.StartTime <= 0) {
            _timer.Stop();
            _timer.Clear();
            _coolingDown = false;  // ends here, not stopped from inside
            SetCharged();
            co_return;
        }
        _timer.Update(Engine::Time::DeltaTime());
        if (_cooldownn > 0) {
            if (Engine::TextLabel* label = _labelTimer.Get())
                label->SetText(Engine::CompositeFormat::Format("{0:00}m:{1:00}s", _timer.Minute, _timer.Second));
            // The fill drains with the time left: 30 of 120 seconds gives 0.25. The clamp covers a
            // last step that takes the time below zero.
            if (Engine::Image* fill = _fill.Get())
                fill->SetFillAmount(std::clamp(_timer.StartTime / _cooldownn, 0.f, 1.f));
        }
        co_await Engine::NextFrame{};
    }
}

void TicketBoost::SetCharged() {
    // True only when called from outside a finished cooldown. Cooldown clears the flag before
    // calling, so it is not stopped from within.
    if (_coolingDown) StopCoroutine(_routine);
    _coolingDown = false;
    // Runs before the look is chosen, and at the end of every cooldown, which is why a potion
    // lasts exactly as long as its ticket is blocked.
    EndEffect();
    if (Engine::Animator* a = _animator.Get(); a && a->HasController()) a->Play("Scale");
    if (_count > 0)
        FullLook();
    else
        EmptyLook();
}

void TicketBoost::StartEffect() {
    const std::vector<HeroView*> heroes = HeroesOnField();
    switch (_type) {
        case BoostType::MEDICAL:
            for (HeroView* hero : heroes) {
                auto* taker = hero->gameObject().GetComponentInChildren<DamageTaker>();
                if (!taker) continue;
                // A fifth of the maximum, rounded to a whole number: 13 gives 2.6, so 3. It is
                // passed on as negative damage, and heroes without a DamageTaker are skipped.
                const int heal =
                    static_cast<int>(Engine::RoundHalfToEven(static_cast<double>(hero->MaxHp()) * kMedicalShare));
                taker->TakeDamage(-heal);
                EventManager::TriggerEvent("Heal", &hero->gameObject(), "");
                hero->PlayEffectBoosters(BoostType::MEDICAL, 0);
            }
            break;
        case BoostType::ATTACK_POTION:
        case BoostType::HP_POTION:
            (_type == BoostType::ATTACK_POTION ? CastleView::bonusPotionDmg : CastleView::bonusPotionHp) =
                kPotionPercent;
            for (HeroView* hero : heroes) hero->PlayEffectBoosters(_type, _cooldown);
            // The shared bonus is assigned, not added, so repeated use keeps it at 10. The castle
            // is told only after the new value is in place.
            if (CastleView* castle = CastleView::instance()) castle->UpdateBonuses();
            break;
    }
}

void TicketBoost::EndEffect() {
    // Healing happens once and leaves nothing to undo; a potion's shared bonus has to go back to
    // 0.
    if (_type == BoostType::MEDICAL) return;
    (_type == BoostType::ATTACK_POTION ? CastleView::bonusPotionDmg : CastleView::bonusPotionHp) = 0;
    if (CastleView* castle = CastleView::instance()) castle->UpdateBonuses();
}

void TicketBoost::OnBuy(const std::any& payload) {
    // The pointer form of any_cast gives null for a payload of another type instead of throwing,
    // so such events are ignored.
    const auto* good = std::any_cast<ItemShopData>(&payload);
    if (!good) return;
    const std::string& h = good->Header();
    // Each ticket hears every purchase and picks out its own by the exact header text, so a
    // renamed shop item must be renamed here too.
    const bool mine = (h == "Medical Kit" && _type == BoostType::MEDICAL) ||
                      (h == "Potion of Swift Attack" && _type == BoostType::ATTACK_POTION) ||
                      (h == "Health Potion" && _type == BoostType::HP_POTION);
    if (!mine) return;
    // Neither side can lower the count: 2 held plus a multiplier of 3 gives 5, and a negative
    // multiplier adds nothing.
    _count = std::max(0, _count) + std::max(0, good->Multiplier());
    if (!_debugMode) Engine::PlayerPrefs::SetInt(_key, _count);
    if (Engine::TextLabel* label = _labelCount.Get()) label->SetText(Engine::CompositeFormat::Format("x{0}", _count));
    if (_styleOff) FullLook();
    // A ticket in its cooldown keeps it.
    if (_coolingDown)
        if (Engine::Button* b = _button.Get()) b->SetInteractable(false);
}

void TicketBoost::OpenShop() {
    ::UIHandler* host = Engine::Runtime::Current().FindObjectOfType<::UIHandler>();
    if (Widget* shop = host ? host->GetPanelNamed("HPShop") : nullptr)
        shop->Show(std::make_shared<ObjectArray>(ObjectArray{CategoryShopType::BOOSTERS}));
}
