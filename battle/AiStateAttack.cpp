/*
 * Collects the units that stay in the attack zones, settles on one target and strikes it. OnStay
 * fills two lists: targetsToAttack holds each unit once, for strikes on all, and targetsList
 * gathers candidates while there is no target. FixedUpdate turns targetsList into a target through
 * a pairing pick, which empties the list. The strikes themselves come from OnStay, so a new target
 * is hit at its next stay trigger and not at the moment it is picked.
 */
#include "battle/AiStateAttack.h"

#include "battle/AiBehavior.h"
#include "battle/Attack.h"
#include "battle/AttackMelee.h"
#include "battle/AttackRanged.h"
#include "battle/BattleUnit.h"
#include "battle/NavAgent.h"
#include "battle/UiManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

#include <algorithm>

using Engine::GameObject;

namespace {

int IndexOf(const std::vector<GameObject*>& list, const GameObject* item) {
    auto it = std::find(list.begin(), list.end(), item);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

}  // namespace

void AiStateAttack::Awake() {
    // The base call finds aiBehavior, which the rows and the move to passiveAiState both need.
    AiState::Awake();
    meleeAttack = gameObject().GetComponentInChildren<AttackMelee>(true);
    rangedAttack = gameObject().GetComponentInChildren<AttackRanged>(true);
}

NavAgent* AiStateAttack::Mover() {
    if (!mover_) mover_ = GetComponent<NavAgent>();
    return mover_.Get();
}

BattleUnit* AiStateAttack::Self() {
    if (!self_) self_ = BattleUnit::Of(&gameObject());
    return self_.Get();
}

void AiStateAttack::OnStateEnter(AiState*, AiState*) {
    if (auto* mover = Mover()) mover->move = false;
}

void AiStateAttack::OnStateExit(AiState*, AiState*) {
    LoseTarget();
    // A unit that left the fight keeps no stale candidates for the next one.
    targetsToAttack.clear();
}

// Clearing myLastAttack lets the ranged attack open on the next target, since OnStay holds it back
// after a melee strike. Clearing targetless starts the count of empty steps again.
void AiStateAttack::LoseTarget() {
    target.Reset();
    targetless = false;
    myLastAttack.Reset();
}

bool AiStateAttack::OnTrigger(Trigger trigger, Engine::Collider2D* my, Engine::Collider2D* other) {
    // The rows go first: a match may already have switched the unit to another state, so the
    // trigger is then not used for fighting.
    if (AiState::OnTrigger(trigger, my, other)) return true;
    if (!other) return false;
    if (trigger == Trigger::TriggerExit) {
        GameObject* unit = &other->gameObject();
        std::erase_if(targetsToAttack, [unit](const auto& r) { return r.Get() == unit; });
        // The zone that was left is not looked at, so leaving either one drops the target. A later
        // stay in the other zone makes the unit a candidate again.
        if (target.Get() == unit) LoseTarget();
    } else if (trigger == Trigger::TriggerStay) {
        OnStay(my, *other);
    }
    return false;
}

void AiStateAttack::OnStay(Engine::Collider2D* my, Engine::Collider2D& other) {
    if (UiManager::isFightStopped) return;
    GameObject* unit = &other.gameObject();
    if (std::none_of(targetsToAttack.begin(), targetsToAttack.end(), [unit](const auto& r) { return r.Get() == unit; }))
        targetsToAttack.emplace_back(unit);
    // Repeats are not filtered here, so a unit that stays in two zones can be listed more than
    // once until the next pick empties the list.
    if (!target) {
        targetsList.emplace_back(unit);
        return;
    }
    if (target.Get() != unit || !my) return;
    const std::string& zone = my->gameObject().Name();
    if (zone == "MeleeAttack") {
        if (Attack* melee = meleeAttack.Get()) Strike(*melee);
    } else if (zone == "RangedAttack") {
        Attack* ranged = rangedAttack.Get();
        // The test for a missing melee attack is needed: before the first strike myLastAttack is
        // null too, and null compared with null would keep a purely ranged unit from ever firing.
        if (ranged && (!meleeAttack || myLastAttack.Get() != meleeAttack.Get())) Strike(*ranged);
    }
}

void AiStateAttack::Strike(Attack& attack) {
    if (auto* mover = Mover()) mover->LookAt(target.Get());
    // Set before the attempt and whatever comes of it, so even a melee try that lands no blow
    // holds back the ranged attack.
    myLastAttack = &attack;
    if (attackAll) {
        // Units that are gone leave empty references, which must not reach the attack as null
        // pointers.
        std::erase_if(targetsToAttack, [](const auto& r) { return !r; });
        std::vector<GameObject*> all;
        all.reserve(targetsToAttack.size());
        for (const auto& r : targetsToAttack) all.push_back(r.Get());
        attack.TryAttack(all);
    } else {
        attack.TryAttack(target.Get());
    }
}

void AiStateAttack::FixedUpdate() {
    if (!target && !targetsList.empty()) {
        BattleUnit* self = Self();
        target = self && self->IsHero() ? GetTargetHero() : GetTargetMonster();
    }
    if (target) return;
    // The first step without a target only sets the flag, which leaves one step for stays to bring
    // candidates; the next such step leaves the state. An empty passiveAiState changes nothing.
    if (targetless) {
        if (aiBehavior) aiBehavior->ChangeState(passiveAiState.Get());
    } else {
        targetless = true;
    }
}

// A hero takes the monster whose hut index is its own team index, cut to the last monster: with
// three heroes and one monster, min(h, 0) is 0 for each hero, so all take monster 0. A monster
// without a hut suits any hero, and the last fitting candidate wins.
Engine::GameObject* AiStateAttack::GetTargetHero() {
    GameObject* result = nullptr;
    std::vector<GameObject*> team;
    for (const auto& candidate : targetsList) {
        GameObject* c = candidate.Get();
        BattleUnit* monster = BattleUnit::Of(c);
        if (!monster || monster->IsHero()) continue;
        if (!monster->HasHut()) {
            result = c;
            continue;
        }
        team.clear();
        if (!monster->HutFightTeam(team)) continue;
        const int h = IndexOf(team, &gameObject());
        if (h < 0) continue;
        const int m = monster->HutUnitIndex(*c);
        const int count = monster->HutUnitCount();
        if (m >= 0 && m == std::min(h, count - 1)) result = c;
    }
    targetsList.clear();
    return result;
}

// Both indexes are cut to the shorter side before they are compared. With two heroes and three
// monsters, monster 2 becomes min(2, 1) = 1 and takes hero 1. With three heroes and one monster
// every hero comes to 0, so the last one listed is taken. Without a hut or a fight team there is
// no target, but the list is still emptied.
Engine::GameObject* AiStateAttack::GetTargetMonster() {
    GameObject* result = nullptr;
    BattleUnit* self = Self();
    std::vector<GameObject*> team;
    const bool paired = self && self->HasHut() && self->HutFightTeam(team);
    if (paired) {
        const int m = self->HutUnitIndex(gameObject());
        const int count = self->HutUnitCount();
        const int size = static_cast<int>(team.size());
        for (const auto& candidate : targetsList) {
            GameObject* c = candidate.Get();
            if (!c) continue;
            const int h = IndexOf(team, c);
            if (h < 0) continue;
            if (m >= 0 && std::min(m, size - 1) == std::min(h, count - 1)) result = c;
        }
    }
    targetsList.clear();
    return result;
}

Engine::GameObject* AiStateAttack::GetNearestTarget() {
    GameObject* result = nullptr;
    if (useTargetPriority) {
        float best = 0;
        const Engine::Vector2 here = transform().position();
        for (const auto& candidate : targetsList) {
            GameObject* c = candidate.Get();
            if (!c) continue;
            const float d = Engine::Vector2::Distance(here, c->transform().position());
            // The test for no result lets the first candidate in despite best being 0; on equal
            // distances the earlier one stays.
            if (!result || d < best) {
                result = c;
                best = d;
            }
        }
    } else if (!targetsList.empty()) {
        result = targetsList.front().Get();
    }
    targetsList.clear();
    return result;
}
