/*
 * Heals one hurt hero at a time with the stay and tick formulas of HealHome. OnTriggerEnter2D
 * filters out units that are not heroes, are dead or need no healing, then starts Heal. That
 * routine hides the hero, switches the trigger off while the tower is occupied, and at the end
 * switches it on again and hands the hero to HealHome::Release.
 */
#include "castle/HealTower.h"

#include "battle/DamageTaker.h"
#include "castle/HealHome.h"
#include "castle/HealHomeView.h"
#include "heroes/HeroView.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace {
constexpr float kTick = 0.5f;
}

void HealTower::Awake() {
    _collider = GetComponent<Engine::Collider2D>();
    if (Engine::Collider2D* area = _collider.Get()) area->SetEnabled(true);
    if (HealHomeView* view = _homeView.Get()) view->gameObject().SetActive(false);
}

void HealTower::OnTriggerEnter2D(Engine::Collider2D& other) {
    Engine::GameObject& hero = other.gameObject();
    if (!hero.GetComponent<HeroView>()) return;
    auto* taker = hero.GetComponent<DamageTaker>();
    if (!taker || taker->die || !taker->NeedHeal()) return;
    StartCoroutine(Heal(&hero));
}

Engine::Routine HealTower::Heal(Engine::Ref<Engine::GameObject> hero) {
    auto* taker = hero->GetComponent<DamageTaker>();
    hero->SetActive(false);
    // Keeps other heroes from starting a second Heal on the same display.
    if (Engine::Collider2D* area = _collider.Get()) area->SetEnabled(false);
    const float delay = HealHome::Delay(taker->currentHitpoints, taker->hitpoints);
    const int perTick = HealHome::PerTick(taker->currentHitpoints, taker->hitpoints, delay);
    HealHomeView* view = _homeView.Get();
    if (view) {
        view->gameObject().SetActive(true);
        view->SetHp(taker->currentHitpoints, taker->hitpoints);
    }
    // From 40 of 100 this runs 24 ticks of 2 and the hero leaves at 88.
    for (float time = 0; time < delay && hero;) {
        co_await Engine::WaitForSeconds{kTick};
        if (!hero) break;
        time += kTick;
        taker->TakeDamage(-perTick);
        if (view) view->SetHp(taker->currentHitpoints, taker->hitpoints);
    }
    if (view) view->gameObject().SetActive(false);
    if (Engine::Collider2D* area = _collider.Get()) area->SetEnabled(true);
    if (Engine::GameObject* out = hero.Get()) HealHome::Release(*out, false);
}
