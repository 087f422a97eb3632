/*
 * Takes in hurt heroes and tax workers that enter the trigger area, hides them for a while and
 * sends them back to patrol. OnTriggerEnter2D passes a hero to TakeIn, which picks a home and
 * starts the Heal routine, and a tagged worker to PayIn, which starts Rest; both routines end in
 * Release. _homesInUse marks the taken homes, go lists the heroes inside and waiting those turned
 * away, and Heal must free its home before TakeInWaiting can fill it again. The routines hold
 * units by Ref and test it after a wait, since a unit can be destroyed meanwhile.
 */
#include "castle/HealHome.h"

#include "battle/AiBehavior.h"
#include "battle/AiStatePatrol.h"
#include "battle/DamageTaker.h"
#include "battle/HealthBar.h"
#include "battle/NavigationProvider.h"
#include "castle/HealHomeView.h"
#include "castle/ShowDamage.h"
#include "castle/TaxView.h"
#include "heroes/HeroView.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/Rounding.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/WorldCanvas.h"
#include "shell/GameData.h"
#include "shell/Saver.h"

#include <algorithm>

namespace {

// Seconds of heal time per tick; Heal divides the real wait by HpHealMult but still counts a whole
// tick.
constexpr float kTick = 0.5f;
constexpr float kHealPerSecond = 0.05f;  // share of the maximum
constexpr float kAreaRadius = 0.6f;
constexpr float kHomeSpacing = 0.7f;
constexpr Engine::Vector3 kFirstHome{1.3f, 0.2f, 0};
constexpr float kTaxRest = 3.0f;
constexpr float kTaxSkinShare = 0.25f;
// The bar is laid out in canvas units: 56 x 9 at this scale is 0.56 x 0.09 in the world.
constexpr float kBarScale = 0.01f;
constexpr Engine::Vector2 kBarSize{56, 9};

// One home: a panel (hidden while free) with the head picture over a bar.
Engine::GameObject* BuildHome(Engine::Transform& parent, int k) {
    Engine::GameObject* home = Engine::GameObject::Create("Home" + std::to_string(k), &parent);
    // Homes stack upwards: home 0 sits at y 0.2, home 1 at 0.9, home 2 at 1.6.
    home->transform().SetLocalPosition(kFirstHome + Engine::Vector3{0, static_cast<float>(k) * kHomeSpacing, 0});
    auto* view = home->AddComponent<HealHomeView>();
    Engine::GameObject* panel = Engine::GameObject::Create("Button", &home->transform());
    auto* back = panel->AddComponent<Engine::SpriteRenderer>();
    back->sprite = "heads/back_adv";
    back->size = {0.5f, 0.5f};
    back->SetSortingLayerName("UnitsAndTowers");
    Engine::GameObject* head = Engine::GameObject::Create("Head", &panel->transform());
    auto* picture = head->AddComponent<Engine::SpriteRenderer>();
    picture->size = {0.4f, 0.4f};
    picture->SetSortingLayerName("UnitsAndTowers");
    picture->sortingOrder = 1;
    Engine::GameObject* bar = Engine::GameObject::Create("Bar", &panel->transform());
    bar->transform().SetLocalPosition({0, -0.33f, 0});
    auto* canvas = bar->AddComponent<Engine::WorldCanvas>();
    canvas->size = kBarSize;
    canvas->worldScale = kBarScale;
    canvas->SetSortingLayerName("WorldUI");
    HealthBar::AddLayer(*bar, "Back", "health_back", 0, false);
    view->Hp = HealthBar::AddLayer(*bar, "Fill", "health_fill_ally", 1, true);
    view->button = panel;
    view->image = picture;
    // Only the panel is hidden; the home object stays active, because FindFreeHome prefers homes
    // active in the hierarchy.
    panel->SetActive(false);
    return home;
}

}  // namespace

// A hero at 0 stays 1 / 0.05 = 20 s, one at 40 of 100 stays 0.6 / 0.05 = 12 s. A maximum of 0 or
// less gives no stay and avoids the division.
float HealHome::Delay(int hp, int max) {
    if (max <= 0) return 0;
    return (1.0f - static_cast<float>(hp) / static_cast<float>(max)) / kHealPerSecond;
}

// With a delay from Delay the missing points cancel out, so the tick depends on the maximum alone:
// 100 x 0.05 x 0.5 = 2.5, rounded to the even 2. Rounding can leave a hero short, which Heal makes
// up at the end.
int HealHome::PerTick(int hp, int max, float delay) {
    if (delay <= 0) return 0;
    return static_cast<int>(Engine::RoundHalfToEven(static_cast<float>(max - hp) / delay * kTick));
}

HealHome* HealHome::Create(Engine::Vector3 at, int count) {
    Engine::GameObject* root = Engine::GameObject::Create("HealHome");
    root->transform().SetPosition(at);
    auto* area = root->AddComponent<Engine::CircleCollider2D>();
    area->radius = kAreaRadius;
    area->isTrigger = true;
    std::vector<Engine::Ref<Engine::GameObject>> built;
    for (int k = 0; k < count; ++k) built.emplace_back(BuildHome(root->transform(), k));
    std::vector<std::string> pictures;
    for (int i = 1; i <= 9; ++i) pictures.push_back("heads/adv/" + std::to_string(i));
    auto* home = root->AddComponent<HealHome>();
    home->homes = std::move(built);
    home->heads = std::move(pictures);
    // Sized again here because homes is filled only after AddComponent.
    home->_homesInUse.assign(home->homes.size(), false);
    return home;
}

void HealHome::Awake() {
    instance = this;
    _homesInUse.assign(homes.size(), false);
    // The multiplier is static and outlives a home, so a new home starts it from 1 again.
    HpHealMult = 1;
}

void HealHome::OnDestroy() {
    // Another home may have taken over instance since; then it must stay set.
    if (instance.Get() == this) instance.Reset();
}

// Looks first for an unused home that is active in the scene, then settles for any unused one,
// lowest index first; -1 means all are taken. The shorter list bounds the search, since both are
// public and may differ in size.
int HealHome::FindFreeHome() const {
    const size_t n = std::min(homes.size(), _homesInUse.size());
    for (size_t k = 0; k < n; ++k)
        if (!_homesInUse[k] && homes[k] && homes[k]->activeInHierarchy()) return static_cast<int>(k);
    for (size_t k = 0; k < n; ++k)
        if (!_homesInUse[k]) return static_cast<int>(k);
    return -1;
}

void HealHome::OnTriggerEnter2D(Engine::Collider2D& other) {
    // Only a unit's own body counts: its zones are children.
    Engine::GameObject& unit = other.gameObject();
    if (unit.GetComponent<HeroView>()) TakeIn(unit);
    if (auto* worker = unit.GetComponent<TaxView>(); worker && unit.CompareTag("Tax")) PayIn(*worker);
}

int HealHome::TaxPayIn(int coins) {
    int skin = 0;
    if (const Saver* saver = Game::Data::saver)
        for (const SavedSlot& s : saver->savedSlots)
            if (s.name == "Tax") {
                skin = s.selected;
                break;
            }
    // Skin 2 and a Mult of 0.5 turn 10 coins into (0.5 + 0.5 + 1) x 10 = 20. Without a save or a
    // "Tax" slot the skin counts as 0.
    const float product = (kTaxSkinShare * static_cast<float>(skin) + TaxView::Mult + 1.0f) * static_cast<float>(coins);
    return Engine::RoundToInt32(static_cast<double>(product));
}

void HealHome::PayIn(TaxView& worker) {
    Engine::GameObject& unit = worker.gameObject();
    const int amount = TaxPayIn(worker.currentCouns);
    const Engine::Vector3 at = unit.transform().position();
    worker.currentCouns = 0;
    // Without the "Tax" tag the worker fails the check in OnTriggerEnter2D, so touching the area
    // again does not pay in a second time.
    unit.SetTag("Enemy");
    unit.SetActive(false);
    if (ShowDamage* show = ShowDamage::instance()) show->ShowReward({at.x, at.y}, amount, "", false);
    StartCoroutine(Rest(&unit));
}

Engine::Routine HealHome::Rest(Engine::Ref<Engine::GameObject> worker) {
    co_await Engine::WaitForSeconds{kTaxRest};
    if (Engine::GameObject* unit = worker.Get()) Release(*unit, false);
}

void HealHome::TakeIn(Engine::GameObject& hero) {
    auto* taker = hero.GetComponent<DamageTaker>();
    if (!taker || taker->die || !taker->NeedHeal()) return;
    // A hero already inside must not start a second Heal, which would take up another home.
    if (std::any_of(go.begin(), go.end(), [&](const auto& in) { return in.Get() == &hero; })) return;
    const int k = FindFreeHome();
    if (k < 0) {
        // Every home is in use: it stays outside until one frees.
        if (std::none_of(waiting.begin(), waiting.end(), [&](const auto& w) { return w.Get() == &hero; }))
            waiting.emplace_back(&hero);
        return;
    }
    // It has a home now, so it leaves the queue, along with entries whose hero was destroyed.
    std::erase_if(waiting, [&](const auto& w) { return !w || w.Get() == &hero; });
    const int hp = taker->currentHitpoints;
    const int max = taker->hitpoints;
    hero.SetActive(false);
    auto* view = homes[static_cast<size_t>(k)] ? homes[static_cast<size_t>(k)]->GetComponent<HealHomeView>() : nullptr;
    const auto* heroView = hero.GetComponent<HeroView>();
    if (view && view->image && !heads.empty()) {
        // Index 3 shows heads[3], which is "heads/adv/4"; an index outside the list is held to its
        // first or last picture.
        const size_t index =
            static_cast<size_t>(std::clamp(heroView ? heroView->Index : 0, 0, static_cast<int>(heads.size()) - 1));
        view->image->sprite = heads[index];
    }
    StartCoroutine(Heal(&hero, k, Delay(hp, max)));
    go.emplace_back(&hero);
}

Engine::Routine HealHome::Heal(Engine::Ref<Engine::GameObject> hero, int k, float delay) {
    const size_t slot = static_cast<size_t>(k);
    // Set before the first wait, so a hero entering right after this one finds the next home.
    _homesInUse[slot] = true;
    HealHomeView* view = homes[slot] ? homes[slot]->GetComponent<HealHomeView>() : nullptr;
    if (view) {
        view->Hero = hero;
        view->Show(true);
    }
    auto* taker = hero ? hero->GetComponent<DamageTaker>() : nullptr;
    // Fixed once from the hit points at entry; later ticks do not recompute it.
    const int perTick = taker ? PerTick(taker->currentHitpoints, taker->hitpoints, delay) : 0;
    if (view && taker) view->SetHp(taker->currentHitpoints, taker->hitpoints);
    // From 40 of 100 the stay is 12 s, so 24 ticks of 2 bring the hero to 88. At HpHealMult 2 the
    // same 24 ticks take 0.25 s each, 6 s in all.
    for (float time = 0; time < delay && hero;) {
        co_await Engine::WaitForSeconds{kTick / HpHealMult};
        // The hero may have been destroyed during the wait, and taker with it, so taker is not
        // touched before this test.
        if (!hero) break;
        time += kTick;
        taker->TakeDamage(-perTick);
        if (view) view->SetHp(taker->currentHitpoints, taker->hitpoints);
        // Ends the stay early once nothing is missing, which is also how a hero healed by Revive
        // gets out.
        if (!taker->NeedHeal()) break;
    }
    // Makes up what rounding left, such as the last 12 points from 88 to 100.
    if (hero && taker->currentHitpoints < taker->hitpoints)
        taker->TakeDamage(-(taker->hitpoints - taker->currentHitpoints));
    // Must come before TakeInWaiting, which looks for a free home.
    _homesInUse[slot] = false;
    if (view) {
        view->Hero.Reset();
        view->Show(false);
    }
    if (Engine::GameObject* out = hero.Get()) {
        Release(*out, true);
        std::erase_if(go, [&](const auto& in) { return in.Get() == out; });
    }
    // Also drops heroes destroyed while inside, whose entries now read null.
    std::erase_if(go, [](const auto& in) { return !in; });
    TakeInWaiting();
}

void HealHome::TakeInWaiting() {
    const auto* area = GetComponent<Engine::CircleCollider2D>();
    const Engine::Vector2 centre = transform().position();
    // Each pass removes the front entry, so the loop ends when the queue is empty or the homes are
    // full. Destroyed or hidden heroes are dropped without using up the home.
    while (!waiting.empty() && FindFreeHome() >= 0) {
        Engine::GameObject* hero = waiting.front().Get();
        waiting.erase(waiting.begin());
        if (!hero || !hero->activeInHierarchy()) continue;
        // Only one still standing in the area: one that walked on is met again
        // when it comes back.
        const float reach = area ? area->radius + 0.5f : 1.f;
        // With the built radius of 0.6 the reach is 1.1, a margin for a hero standing at the edge.
        if (Engine::Vector2::Distance(hero->transform().position(), centre) > reach) continue;
        TakeIn(*hero);
    }
}

void HealHome::Release(Engine::GameObject& hero, bool onlyWhenInited) {
    hero.SetActive(true);
    auto* patrol = hero.GetComponent<AiStatePatrol>();
    if (patrol) patrol->destination.Reset();
    auto* ai = hero.GetComponent<AiBehavior>();
    // Healed heroes come with onlyWhenInited set and keep their state if the AI has not started;
    // Rest and the heal tower pass false and switch to patrol regardless.
    if (ai && patrol && (ai->Inited || !onlyWhenInited)) ai->ChangeState(patrol);
}

// TakeIn appends to go, so its back is the latest hero. This only moves and heals it: it stays
// hidden until its Heal routine wakes at the next tick, finds nothing missing and releases it.
void HealHome::Revive() {
    if (go.empty() || !go.back()) return;
    Engine::GameObject& hero = *go.back();
    const NavigationProvider* nav = NavigationProvider::instance.Get();
    // Without a navigation provider the hero stays where it went in.
    const Engine::Vector2 to = nav ? nav->PatrolWaypoint() : Engine::Vector2(hero.transform().position());
    hero.transform().SetPosition({to.x, to.y, 0});
    if (auto* taker = hero.GetComponent<DamageTaker>()) taker->TakeDamage(-taker->hitpoints);
}
