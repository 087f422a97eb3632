/*
 * Gives a monster its battle state and answers questions about the hut it belongs to. The hut is a
 * reference that may be empty, so the queries fall back to false, 0 or -1 for a monster without
 * one. The fighter list is shared by pointer and passed on to the hut when the monster is killed.
 */
#include "battle/MonsterView.h"

#include "battle/DamageTaker.h"
#include "battle/DefendersSpawner.h"
#include "battle/HWMonsterInfo.h"
#include "battle/HutHooks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

void MonsterView::OpenTapWindow(UIHandler& host, Engine::GameObject& tapped) { HWMonsterInfo::OpenOnTap(host, tapped); }

void MonsterView::Awake() {
    if (auto* taker = gameObject().GetComponentInChildren<DamageTaker>(true))
        taker->currentHitpoints = taker->hitpoints;
}

void MonsterView::OnDestroy() {
    if (HutHooks::Get().removeTarget) HutHooks::Get().removeTarget(gameObject());
}

void MonsterView::SetDs(DefendersSpawner* hut) { _ds = hut; }

void MonsterView::SetLvl(int level) {
    _lvl = level - 1;
    if (Engine::TextLabel* label = _levelText.Get()) label->SetText("Lvl." + std::to_string(level));
}

bool MonsterView::Mark() const {
    const Engine::GameObject* mark = target.Get();
    return mark && mark->activeSelf();
}

void MonsterView::SetMark(bool on) {
    if (Engine::GameObject* mark = target.Get()) mark->SetActive(on);
}

bool MonsterView::HasHut() const { return _ds.IsValid(); }

bool MonsterView::IsBossHut() const { return _ds && _ds->spawnerName == "boss"; }

int MonsterView::HutMaxNum() const { return _ds ? _ds->MaxNum() : 0; }

// The index counts live references only: with an empty entry first, the unit stored second gets
// index 0.
int MonsterView::HutUnitIndex(const Engine::GameObject& unit) const {
    if (!_ds) return -1;
    int index = 0;
    for (const auto& u : _ds->Units()) {
        if (!u) continue;
        if (u.Get() == &unit) return index;
        ++index;
    }
    return -1;
}

int MonsterView::HutUnitCount() const { return _ds ? _ds->AliveCount() : 0; }

// The team is read from the fighters of the hut's last unit, not from this monster's own list.
// Heroes are appended without clearing `team`, and true can come back with nobody added when the
// list holds no live hero.
bool MonsterView::HutFightTeam(std::vector<Engine::GameObject*>& team) const {
    Engine::GameObject* last = _ds ? _ds->LastUnit() : nullptr;
    const MonsterView* view = last ? last->GetComponent<MonsterView>() : nullptr;
    if (!view || !view->_fighters) return false;
    for (const auto& hero : *view->_fighters)
        if (Engine::GameObject* h = hero.Get()) team.push_back(h);
    return true;
}

void MonsterView::OnKilledInHut() {
    if (DefendersSpawner* hut = _ds.Get()) {
        hut->RemoveUnit(gameObject());
        hut->AddSpawner(_fighters);
    }
}

// The shared boss count goes up even without a hut, and is then the result itself.
int MonsterView::CountBossKill() {
    ++DefendersSpawner::bossCount;
    return _ds ? _ds->BossKills() : DefendersSpawner::bossCount;
}

bool MonsterView::IsBossSlotChest() const { return IsBossHut() && MonsterName == "chest"; }
