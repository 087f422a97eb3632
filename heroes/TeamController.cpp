/*
 * Lets the player choose the heroes who fight one monster, and keeps that choice in the monster's
 * own fighter list. Show has to run first: it picks the slot layout, registers the monster as a
 * mark and draws the team already there. Add and Remove then edit the list and redraw totals,
 * figures, heads and button from it. The list of marks is shared by all controllers, which is how
 * a hero engaged at another monster is recognized as busy.
 */
#include "heroes/TeamController.h"

#include "battle/AiBehavior.h"
#include "battle/AiStatePatrol.h"
#include "battle/MonsterView.h"
#include "heroes/HeadsList.h"
#include "heroes/HeroPositionView.h"
#include "heroes/HeroView.h"
#include "heroes/SpawnPoint.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIArmature.h"
#include "services/AnalyticsMediatorManager.h"
#include "services/FightRecord.h"
#include "shell/HeroData.h"

#include <algorithm>

namespace {

// Heroes below full health are not offered for a new team, though one already in the team can
// still be taken out.
bool Hurt(const HeroView& hero) { return hero.CurrentHp() < hero.MaxHp(); }

int ClassOrder(const std::string& rank) { return rank == "Warrior" ? 0 : rank == "Archer" ? 1 : 2; }

}  // namespace

// Needs both the behavior and a patrol state; if either is absent, the hero's state is left as it
// is.
void TeamController::SendToPatrol(Engine::GameObject& hero) {
    auto* ai = hero.GetComponent<AiBehavior>();
    auto* patrol = hero.GetComponentInChildren<AiStatePatrol>(true);
    if (ai && patrol) ai->ChangeState(patrol);
}

// Drops marks whose owner component is gone on each call, before handing out the list. The mark
// pointers are raw, so callers fetch the list here anew instead of holding on to an entry.
std::vector<TeamController::MarkRef>& TeamController::Marks() {
    static std::vector<MarkRef> marks;
    std::erase_if(marks, [](const MarkRef& m) { return !m.owner; });
    return marks;
}

bool TeamController::InMarks(const IMark* mark) {
    const auto& marks = Marks();
    return std::any_of(marks.begin(), marks.end(), [mark](const MarkRef& m) { return m.mark == mark; });
}

// Looks through the teams of all marks, the shown one included, whereas BusyElsewhere leaves the
// shown one out.
bool TeamController::InAnyTeam(const Engine::GameObject& hero) {
    for (const MarkRef& m : Marks()) {
        if (!m.mark || !m.owner || !m.mark->Fighters()) continue;
        for (const auto& h : *m.mark->Fighters())
            if (h.Get() == &hero) return true;
    }
    return false;
}

void TeamController::Remove(const IMark* mark) {
    std::erase_if(Marks(), [mark](const MarkRef& m) { return m.mark == mark; });
}

// The raw mark pointer is paired with a reference to the same monster. Once the monster is gone
// that reference is empty and this gives nullptr, so the dead pointer is not followed.
FighterList* TeamController::Fighters() const { return _mark && _monsterView ? _mark->Fighters().get() : nullptr; }

bool TeamController::InTeam(const Engine::GameObject& hero) const {
    const FighterList* team = Fighters();
    return team && std::any_of(team->begin(), team->end(), [&](const auto& h) { return h.Get() == &hero; });
}

bool TeamController::BusyElsewhere(const Engine::GameObject& hero) const {
    // An inactive hero counts as busy even when no team holds it.
    if (!hero.activeSelf()) return true;
    for (const MarkRef& m : Marks()) {
        if (m.mark == _mark || !m.mark->Fighters()) continue;
        for (const auto& h : *m.mark->Fighters())
            if (h.Get() == &hero) return true;
    }
    return false;
}

// Counts entries that hold a hero, not the list's length: a team of hero, empty, hero gives 2
// although its size is 3.
int TeamController::IsFilled() const {
    const FighterList* team = Fighters();
    if (!team) return 0;
    return static_cast<int>(std::count_if(team->begin(), team->end(), [](const auto& h) {
        return h && h->template GetComponent<HeroView>() != nullptr;
    }));
}

void TeamController::Show(MonsterView& mark, bool isBoss) {
    // The boss flag is tested first, so a boss whose class is "Tower" still gets the boss layout.
    current_ = isBoss ? &_positionsBoss : mark.ClassName == "Tower" ? &_positionsTower : &_positions;
    // The parent of the first slot is the root of a layout. All three are hidden before the chosen
    // one is shown, so no other layout stays visible from the monster shown before.
    for (auto* set : {&_positions, &_positionsBoss, &_positionsTower})
        if (!set->empty() && set->front().slot) set->front().slot->transform().parent()->gameObject().SetActive(false);
    if (!Current().empty() && Current().front().slot)
        Current().front().slot->transform().parent()->gameObject().SetActive(true);
    _mark = &mark;
    _monsterView = &mark;
    // Stays true unless the loop below finds a hero already in the team. Clear reads it to tell a
    // team picked in this window from one that was there before.
    hadNone = true;
    for (auto& preview : _spawnedHeroes) {
        if (Engine::GameObject* o = preview.Get()) Engine::Object::Destroy(o);
        preview = nullptr;
    }
    if (!InMarks(&mark)) Marks().push_back({&mark, Engine::Ref<Engine::Component>(&mark)});
    // Needs the mark set above, because the fighter list is read through it without a null check.
    UpdateUI();
    UpdateHeadList();
    // Switches all position markers off; BuildPreview turns them on again for the places that hold
    // a hero.
    for (Slot& slot : Current())
        if (HeroPositionView* p = slot.position.Get()) p->SetActive(false);
    FighterList& team = *Fighters();
    for (size_t i = 0; i < team.size(); ++i) {
        HeroView* hero = team[i] ? team[i]->GetComponent<HeroView>() : nullptr;
        if (!hero) continue;
        hadNone = false;
        BuildPreview(*hero, static_cast<int>(i));
    }
    UpdateFighters();
}

void TeamController::BuildPreview(HeroView& hero, int index) {
    // An index outside the layout, or past the six previews handled here, gets no figure.
    if (index < 0 || index >= static_cast<int>(Current().size()) || index >= 6) return;
    Engine::GameObject* slot = Current()[static_cast<size_t>(index)].slot.Get();
    if (!slot) return;
    Engine::GameObject* preview = Engine::GameObject::Create("Preview", &slot->transform());
    preview->transform().SetLocalPosition({0, 0, 0});
    const HeroData* data = hero.GetHeroData();
    Engine::UIArmature::Build(hero.ArmatureName(), data ? SpawnPoint::GetArmatureAtlasName(*data) : "Adventurer",
                              *preview);
    if (HeroPositionView* p = Current()[static_cast<size_t>(index)].position.Get()) p->SetActive(true);
    _spawnedHeroes[static_cast<size_t>(index)] = preview;
    // Archer figures are drawn at twice the scale, and the negative x mirrors the figure.
    const float scale = hero.ArmatureName().find("Archer_") != std::string::npos ? 2 * previewScale : previewScale;
    preview->transform().SetLocalScale({-scale, scale, 0});
}

void TeamController::UpdateUI() {
    // Backgrounds are first all switched on, then switched off for occupied places, so places
    // beyond the end of the list show as empty.
    for (Slot& slot : Current())
        if (Engine::Image* back = slot.background.Get()) back->SetEnabled(true);
    int level = 0, damage = 0, hp = 0;
    const FighterList& team = *Fighters();
    for (size_t i = 0; i < team.size() && i < Current().size(); ++i) {
        Slot& slot = Current()[i];
        Engine::GameObject* hero = team[i].Get();
        if (hero) {
            if (Engine::Image* back = slot.background.Get()) back->SetEnabled(false);
            if (const HeroView* view = hero->GetComponent<HeroView>()) {
                // Levels count from 0, so one is added for each hero: levels 0 and 2 show as 1 + 3
                // = 4.
                level += view->Lvl() + 1;
                damage += view->Damage();
                hp += view->MaxHp();
            }
        } else if (i < _spawnedHeroes.size() && _spawnedHeroes[i]) {
            // The entry is empty but its figure is still there, which is the state Remove leaves
            // behind. The figure goes here, and the heads are rebuilt because the hero may be free
            // again.
            Engine::Object::Destroy(_spawnedHeroes[i].Get());
            _spawnedHeroes[i] = nullptr;
            UpdateHeadList();
        }
        if (HeroPositionView* p = slot.position.Get()) p->SetActive(hero != nullptr);
    }
    if (Engine::TextLabel* t = _attack.Get()) t->SetText(std::to_string(damage));
    if (Engine::TextLabel* t = _hp.Get()) t->SetText(std::to_string(hp));
    if (Engine::TextLabel* t = _level.Get()) t->SetText(std::to_string(level));
    const int filled = IsFilled();
    if (Engine::GameObject* glow = _buttonGlow.Get()) glow->SetActive(filled > 0);
    UpdateButtonStyle(filled > 0);
}

void TeamController::UpdateHeadList() {
    available_.clear();
    HeadsList* heads = _headsList.Get();
    if (heads) heads->Clear();
    std::vector<HeroView*> heroes =
        SpawnPoint::instance ? SpawnPoint::instance->ActiveEnemies() : std::vector<HeroView*>{};
    auto key = [this](HeroView* h) {
        const Engine::GameObject& o = h->gameObject();
        // False sorts before true, so the team comes first, then free heroes before busy ones,
        // then healthy before hurt, then warriors, archers and the rest. The negated level puts
        // the highest first.
        return std::make_tuple(!InTeam(o), BusyElsewhere(o), Hurt(*h), ClassOrder(h->Rank()), -h->Lvl());
    };
    std::stable_sort(heroes.begin(), heroes.end(), [&](HeroView* a, HeroView* b) { return key(a) < key(b); });
    for (HeroView* hero : heroes) {
        const Engine::GameObject& o = hero->gameObject();
        const bool busy = BusyElsewhere(o), inTeam = InTeam(o), hurt = Hurt(*hero);
        // Collected in sorted order, so Autofill tries warriors first and higher levels before
        // lower ones.
        if (!busy && !inTeam && !hurt) available_.push_back(hero);
        if (!heads) continue;
        // The callbacks ask for the team and busy state when they are called, so a head stays
        // right after a later change.
        heads->Add(
            *hero, [this](HeroView& h) { Add(h); },
            [this](HeroView& h) { return InTeam(h.gameObject()) || (!BusyElsewhere(h.gameObject()) && !Hurt(h)); },
            [this](HeroView& h) { return InTeam(h.gameObject()); });
    }
}

void TeamController::Add(HeroView& hero) {
    FighterList* team = Fighters();
    if (!team) return;
    Engine::GameObject* object = &hero.gameObject();
    for (size_t i = 0; i < team->size(); ++i) {
        if ((*team)[i].Get() == object) {
            // Choosing a hero who is already in the team takes it out again, so one click on a
            // head serves both ways.
            Remove(static_cast<int>(i));
            return;
        }
    }
    size_t index = team->size();
    // Takes the first gap before growing the list: in a team of a, empty, c the new hero gets
    // place 1.
    for (size_t i = 0; i < team->size(); ++i) {
        if (!(*team)[i]) {
            index = i;
            break;
        }
    }
    if (index == team->size()) {
        // A full layout leaves the team unchanged.
        if (team->size() >= Current().size()) return;
        team->emplace_back();
    }
    (*team)[index] = object;
    // The order matters from here on: UpdateUI sets the button by the team, and UpdateFighters may
    // override it using the free heroes that UpdateHeadList has just collected.
    BuildPreview(hero, static_cast<int>(index));
    UpdateUI();
    UpdateHeadList();
    UpdateFighters();
}

void TeamController::Remove(int index) {
    FighterList* team = Fighters();
    if (!team || index < 0 || index >= static_cast<int>(team->size())) return;
    Engine::Ref<Engine::GameObject>& entry = (*team)[static_cast<size_t>(index)];
    Engine::GameObject* hero = entry.Get();
    // The entry is emptied but not erased, so the other heroes keep their places and figures.
    // UpdateUI relies on the gap to find the figure it has to destroy.
    entry = nullptr;
    if (hero) SendToPatrol(*hero);
    UpdateUI();
    UpdateFighters();
}

void TeamController::UpdateFighters() {
    const FighterList* team = Fighters();
    if (!team) return;
    for (size_t i = 0; i < team->size() && i < Current().size(); ++i) {
        const HeroView* hero = (*team)[i] ? (*team)[i]->GetComponent<HeroView>() : nullptr;
        HeroPositionView* p = Current()[i].position.Get();
        if (!hero || !p) continue;
        // The bar takes a fraction, so 30 of 120 hit points gives 0.25; a maximum of 0 gives 0
        // instead of a division by zero.
        p->Init(hero->MaxHp() > 0 ? static_cast<float>(hero->CurrentHp()) / static_cast<float>(hero->MaxHp()) : 0.f, 0,
                hero->Lvl());
    }
    // With nobody in the team and nobody to pick, the button is shown as disabled. This replaces
    // the style UpdateUI set, so it has to run after it.
    if (available_.empty() && IsFilled() == 0) {
        if (Engine::Image* button = _button.Get()) button->SetSprite(_buttonDisabled);
        if (Engine::TextLabel* caption = _buttonCaption.Get()) caption->SetText(kDisabledCaption);
    }
}

void TeamController::Autofill() {
    FighterList* team = Fighters();
    if (!team) return;
    // The button has two jobs: with an empty team it fills the places, otherwise it goes on to
    // start the fight.
    if (IsFilled() == 0) {
        // Works on a copy, since each Add rebuilds available_ while the loop runs. The references
        // skip a hero destroyed in the meantime, and once the places run out further Add calls
        // change nothing.
        const std::vector<HeroView*> candidates = available_;
        std::vector<Engine::Ref<HeroView>> refs(candidates.begin(), candidates.end());
        for (const auto& hero : refs)
            if (HeroView* h = hero.Get()) Add(*h);
        available_.clear();
        return;
    }
    if (hideWindow) hideWindow();
    HeroView::selectCount = static_cast<int>(team->size());
    FightTarget target;
    if (MonsterView* monster = _monsterView.Get()) {
        target.missionId = monster->MissionIdText();
        target.power = monster->Power;
    }
    for (const auto& entry : *team) {
        Engine::GameObject* hero = entry.Get();
        if (!hero) continue;
        SendToPatrol(*hero);
        FightMember member;
        member.unit = hero;
        // A fighter without a saved record is still reported, but just as a unit, with the other
        // fields left at their defaults.
        if (const HeroView* view = hero->GetComponent<HeroView>(); view && view->GetHeroData()) {
            member.hasHeroData = true;
            member.rank = view->Rank();
            member.level = view->Lvl();
            member.damage = view->Damage();
            member.hitpoints = view->MaxHp();
        }
        target.fighters.push_back(member);
    }
    if (_monsterView) AnalyticsMediatorManager::StartFight(target);
}

void TeamController::Clear() {
    // A team that already stood when the window was opened is kept.
    if (!hadNone) return;
    const FighterList* team = Fighters();
    if (!team) return;
    // Remove leaves gaps rather than shortening the list, so the index stays in step.
    for (size_t i = 0; i < team->size(); ++i) Remove(static_cast<int>(i));
}

void TeamController::UpdateButtonStyle(bool filled) {
    // A filled team shows the attack caption and an empty one the autofill caption, matching the
    // two branches of Autofill.
    if (Engine::Image* button = _button.Get()) button->SetSprite(filled ? _buttonRetreat : _buttonAutofill);
    if (Engine::TextLabel* caption = _buttonCaption.Get()) caption->SetText(filled ? kAttackCaption : kAutofillCaption);
}
