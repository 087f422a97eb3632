/*
 * Handles clicks on towers and their action buttons, and carries out the skills those buttons
 * cast. Clicks arrive as named events: a tower uses them to open or close its panel and range, and
 * a button uses them to run its own Clicked. That either calls back into the tower or starts a
 * cooldown and creates an effect object. The skill action hands the effect its tower and radius
 * collider right after creating it, because the effect's Start reads both, acts once on what it
 * finds and destroys itself.
 */
#include "battle/TowerDefenceTowers.h"

#include "battle/AiBehavior.h"
#include "battle/AiStatePatrol.h"
#include "battle/AttackRanged.h"
#include "battle/BuildingPlace.h"
#include "battle/DamageTaker.h"
#include "battle/DefendPoint.h"
#include "battle/DefendersSpawner.h"
#include "battle/Pathway.h"
#include "battle/Price.h"
#include "battle/TowerDefence.h"
#include "battle/UiManager.h"
#include "battle/Waypoint.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Physics2D.h"
#include "shell/EventManager.h"

#include <algorithm>
#include <cmath>

// ---- Tower ----

void Tower::OnEnable() {
    EventManager::StartListening("GamePaused", EventListener(this, &Tower::GamePaused));
    EventManager::StartListening("UserClick", EventListener(this, &Tower::UserClick));
    EventManager::StartListening("UserUiClick", EventListener(this, &Tower::UserUiClick));
}

void Tower::OnDisable() {
    // Each stop names the same event, object and method as its start in OnEnable. A listener added
    // there needs its match here, or a disabled tower would go on being called.
    EventManager::StopListening("GamePaused", EventListener(this, &Tower::GamePaused));
    EventManager::StopListening("UserClick", EventListener(this, &Tower::UserClick));
    EventManager::StopListening("UserUiClick", EventListener(this, &Tower::UserUiClick));
}

void Tower::Start() {
    uiManager = UiManager::instance.Get() ? UiManager::instance.Get()
                                          : Engine::Runtime::Current().FindObjectOfType<UiManager>();
    OpenActions(false);
}

void Tower::GamePaused(Engine::GameObject* /*obj*/, const std::string& param) {
    // Other values are ignored, so the end of a pause does not reopen the panel. The range display
    // is left as it was.
    if (param == "True") OpenActions(false);
}

void Tower::UserClick(Engine::GameObject* obj, const std::string& /*param*/) {
    // Only the tower's own object counts. A click that reports a child, another object or null
    // closes the panel and hides the range.
    const bool mine = obj == &gameObject();
    ShowRange(mine);
    OpenActions(mine);
}

void Tower::UserUiClick(Engine::GameObject* obj, const std::string& /*param*/) {
    // A tap on one of its own buttons is for that button: closing first would
    // switch the button off before it hears the tap.
    if (Engine::GameObject* own = actions.Get(); own && obj && obj->transform().IsChildOf(own->transform())) return;
    ShowRange(false);
    OpenActions(false);
}

void Tower::ShowRange(bool on) {
    if (Engine::GameObject* r = range.Get()) r->SetActive(on);
}

void Tower::OpenActions(bool on) {
    if (Engine::GameObject* a = actions.Get()) a->SetActive(on);
}

bool Tower::ActionsOpen() const {
    const Engine::GameObject* a = actions.Get();
    return a && a->activeSelf();
}

void Tower::BuildTower(const std::string& /*towerTemplate*/) { OpenActions(false); }

void Tower::SellTower(const std::string& emptyPlaceTemplate) {
    OpenActions(false);
    Engine::Transform* parent = transform().parent();
    // If no copy comes back, only the placement is skipped; the event and the destruction still
    // follow.
    if (Engine::GameObject* place = Engine::Runtime::Current().Instantiate(emptyPlaceTemplate, parent)) {
        place->SetName(gameObject().Name());
        place->transform().SetPosition(transform().position());
        place->transform().SetRotation(transform().rotation());
    }
    // Raised before the destruction is requested, so listeners receive a tower object they can
    // still read.
    EventManager::TriggerEvent("TowerSell", &gameObject(), "");
    Engine::Object::Destroy(&gameObject());
}

// ---- Actions ----

void TowerAction::OnEnable() {
    EventManager::StartListening("UserUiClick", EventListener(this, &TowerAction::UserUiClick));
}

void TowerAction::OnDisable() {
    EventManager::StopListening("UserUiClick", EventListener(this, &TowerAction::UserUiClick));
}

void TowerAction::UserUiClick(Engine::GameObject* obj, const std::string& /*param*/) {
    // The enabled icon is the gate for every kind of action: while it is hidden or not set, the
    // tap is dropped.
    if (obj == &gameObject() && Shown(enabledIcon)) Clicked();
}

Tower* TowerAction::ParentTower() const {
    if (Tower* t = gameObject().GetComponentInParent<Tower>()) return t;
    // Reached when the button is not below its tower in the hierarchy. The first tower whose panel
    // contains the button wins, and null means that none does.
    for (Tower* t : Engine::Runtime::Current().FindObjectsOfType<Tower>(true))
        if (const Engine::GameObject* panel = t->actions.Get(); panel && transform().IsChildOf(panel->transform()))
            return t;
    return nullptr;
}

void TowerAction::Show(const Engine::Ref<Engine::GameObject>& go, bool on) {
    if (Engine::GameObject* g = go.Get()) g->SetActive(on);
}

bool TowerAction::Shown(const Engine::Ref<Engine::GameObject>& go) {
    const Engine::GameObject* g = go.Get();
    return g && g->activeSelf();
}

void TowerActionBuild::Awake() {
    // Cleared first, so a template without a Price shows 0.
    price = 0;
    ReadTemplate(towerPrefab, [this](const Engine::GameObject& copy) {
        if (const Price* p = copy.GetComponentInChildren<Price>(true)) price = p->price;
    });
    if (!priceText) priceText = gameObject().GetComponentInChildren<Engine::TextLabel>(true);
    if (Engine::TextLabel* t = priceText.Get()) t->SetText(std::to_string(price));
    const TowerDefenceLevel* level = TowerDefenceLevel::Find();
    // The template name must match an entry exactly. Without a level nothing is allowed and the
    // disabled icon shows.
    const bool allowed = level && std::find(level->allowedTowers.begin(), level->allowedTowers.end(), towerPrefab) !=
                                      level->allowedTowers.end();
    Show(enabledIcon, allowed);
    Show(disabledIcon, !allowed);
}

void TowerActionBuild::Clicked() {
    if (Shown(blockedIcon)) return;
    if (Tower* t = ParentTower()) t->BuildTower(towerPrefab);
}

void TowerActionCooldown::Start() {
    // A button already cooling down when Start runs keeps its countdown.
    if (myState == MyState::Active) ShowCooldown(false);
}

void TowerActionCooldown::ShowCooldown(bool on) {
    Show(cooldownIcon, on);
    if (Engine::TextLabel* t = cooldownText.Get()) t->gameObject().SetActive(on);
}

void TowerActionCooldown::Clicked() {
    cooldownStartTime = Engine::Time::Now();
    myState = MyState::Cooldown;
    // Hiding this icon is what blocks further taps, since UserUiClick checks it; Update shows it
    // again when the time is up.
    Show(enabledIcon, false);
    ShowCooldown(true);
}

void TowerActionCooldown::Update() {
    if (myState != MyState::Cooldown) return;
    // Worked out from the start time, not summed per frame. With a cooldown of 10 and 3.4 s gone,
    // 6.6 is left and the label reads 7; it reaches 0 only as the action becomes active again.
    const double left = cooldown - (Engine::Time::Now() - cooldownStartTime);
    if (Engine::TextLabel* t = cooldownText.Get()) t->SetText(std::to_string(static_cast<int>(std::ceil(left))));
    if (left > 0) return;
    myState = MyState::Active;
    Show(enabledIcon, true);
    ShowCooldown(false);
}

void TowerActionMove::Start() {
    if (const BuildingPlace* place = gameObject().GetComponentInParent<BuildingPlace>())
        defendPoint = place->gameObject().GetComponentInChildren<DefendPoint>(true);
    tower = ParentTower();
}

void TowerActionMove::Clicked() {
    // The panel stays open. The range goes off at the tower's next click event from outside itself
    // and its panel.
    if (Tower* t = tower.Get()) t->ShowRange(true);
}

void TowerActionSell::Clicked() {
    if (Tower* t = ParentTower()) t->SellTower(emptyPlacePrefab);
}

void TowerActionSkill::Start() {
    // The override replaces the base Start, so it must be called here for the cooldown display to
    // begin hidden.
    TowerActionCooldown::Start();
    tower = ParentTower();
}

void TowerActionSkill::Clicked() {
    // The cooldown starts before the checks below, so it runs even when no effect can be created.
    TowerActionCooldown::Clicked();
    Tower* t = tower.Get();
    if (!t) return;
    const Engine::Vector3 at = t->transform().position();
    Engine::GameObject* go = Engine::Runtime::Current().Instantiate(effectPrefab, at);
    auto* effect = go ? go->GetComponent<TowerSkillEffect>() : nullptr;
    if (!effect) return;
    effect->tower = t;
    Engine::CircleCollider2D* reach = nullptr;
    // The collider beside the ranged attack comes first, then the one on the range object. With
    // neither, the effect gets null and FindTargets returns an empty list.
    if (const AttackRanged* ranged = t->gameObject().GetComponentInChildren<AttackRanged>())
        reach = ranged->gameObject().GetComponent<Engine::CircleCollider2D>();
    if (!reach)
        if (Engine::GameObject* r = t->range.Get()) reach = r->GetComponent<Engine::CircleCollider2D>();
    radiusCollider = reach;
    effect->radiusCollider = reach;
}

// ---- Skill effects ----

void TowerSkillEffect::Start() {
    Act(FindTargets());
    Engine::Object::Destroy(&gameObject());
}

std::vector<Engine::Collider2D*> TowerSkillEffect::FindTargets() const {
    const Engine::CircleCollider2D* c = radiusCollider.Get();
    if (!c) return {};
    const Engine::Vector3 scale = c->transform().lossyScale();
    // The larger axis scale counts, without its sign: radius 2 under a scale of (1.5, -3) reaches
    // 6.
    const float reach = c->radius * std::max(std::abs(scale.x), std::abs(scale.y));
    const Engine::Vector2 centre = Engine::Vector2(c->transform().position()) + c->offset;
    // The last argument is a layer mask, so layer 8 becomes bit 8, which is 256.
    return Engine::Physics2D::OverlapCircleAll(centre, reach, 1 << kEnemyLayer);
}

namespace {

// The unit a collider belongs to: the object with the damage taker, else the collider's own.
Engine::GameObject* UnitOf(Engine::Collider2D* c) {
    if (auto* taker = c->gameObject().GetComponentInParent<DamageTaker>()) return &taker->gameObject();
    return &c->gameObject();
}

}  // namespace

void FlurryStrikeEffect::Act(const std::vector<Engine::Collider2D*>& found) { Strike(found); }

void FlurryStrikeEffect::Strike(const std::vector<Engine::Collider2D*>& targets) {
    Tower* t = tower.Get();
    AttackRanged* ranged = t ? t->gameObject().GetComponentInChildren<AttackRanged>() : nullptr;
    if (!ranged) {
        Engine::Log::Warning("This tower can not use attack skills", Name());
        return;
    }
    // Shots go by collider: a unit with two colliders in the list is fired at twice.
    for (Engine::Collider2D* c : targets) ranged->Fire(UnitOf(c), bulletPrefab);
}

void SpecialStrikeEffect::Act(const std::vector<Engine::Collider2D*>& found) {
    // An empty list is still passed on, so a tower without a ranged attack logs its warning even
    // with no target. The front entry is first in physics order, not necessarily the nearest.
    Strike(found.empty() ? found : std::vector<Engine::Collider2D*>{found.front()});
}

void HealEffect::Act(const std::vector<Engine::Collider2D*>& /*found*/) {
    const Tower* t = tower.Get();
    if (!t || !t->gameObject().GetComponentInChildren<DefendersSpawner>(true))
        Engine::Log::Warning("This tower can not use heal skills", Name());
}

void TeleportEffect::Flash(Engine::Vector3 at) const {
    if (fxPrefab.empty()) return;
    if (Engine::GameObject* fx = Engine::Runtime::Current().Instantiate(fxPrefab, at))
        Engine::Object::Destroy(fx, fxDuration);
}

void TeleportEffect::Act(const std::vector<Engine::Collider2D*>& found) {
    for (Engine::Collider2D* c : found) {
        auto* patrol = c->gameObject().GetComponentInParent<AiStatePatrol>();
        const Pathway* path = patrol ? patrol->path.Get() : nullptr;
        // Colliders whose unit has no patrol state or no path are passed over, and the search goes
        // on to the next.
        if (!path) continue;
        Engine::GameObject& unit = patrol->gameObject();
        const Engine::Vector3 from = unit.transform().position();
        Flash(from);
        Waypoint* next = patrol->destination ? patrol->destination->GetComponent<Waypoint>() : nullptr;
        // A unit not heading for a waypoint is placed on the path by the one nearest to it.
        if (!next) next = path->GetNearestWaypoint(from);
        // The negated offset means backwards: with teleportOffset 1 the path is asked for -1.
        const Engine::Vector3 to = path->GetOffsetPosition(next, from, -teleportOffset);
        if (Engine::NavMeshAgent* agent = patrol->_navMeshAgent.Get())
            agent->Warp(to);
        else
            unit.transform().SetPosition(to);
        if (next) patrol->destination = &next->gameObject();
        // Patrol is entered again, with itself as both states, only if it is the current one; a
        // unit busy with another state is moved but stays in that state.
        if (const AiBehavior* ai = patrol->aiBehavior.Get(); ai && ai->currentState.Get() == patrol)
            patrol->OnStateEnter(patrol, patrol);
        Flash(to);
        // Ends the loop after one unit, so a cast moves at most one.
        return;
    }
}
