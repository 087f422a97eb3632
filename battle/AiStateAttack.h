#pragma once

#include "battle/AiState.h"

#include <vector>

class Attack;
class BattleUnit;
class NavAgent;

// Fighting: gathers candidates from the attack zones' stays, picks one target
// by the pairing rules (hero i fights the hut's monster i; surplus heroes
// share the newest monster, surplus monsters the team's last hero), and tries
// the melee attack from "MeleeAttack" or the ranged one from "RangedAttack".
// Two fixed steps without a target send the unit to passiveAiState.
class AiStateAttack : public AiState {
public:
    bool useTargetPriority = false;
    bool attackAll = false;
    Engine::Ref<AiState> passiveAiState;
    Engine::Ref<Engine::GameObject> target;
    std::vector<Engine::Ref<Engine::GameObject>> targetsList;
    std::vector<Engine::Ref<Engine::GameObject>> targetsToAttack;
    Engine::Ref<Attack> meleeAttack;
    Engine::Ref<Attack> rangedAttack;
    Engine::Ref<Attack> myLastAttack;
    bool targetless = false;

    void Awake() override;
    void OnStateEnter(AiState* previousState, AiState* newState) override;
    void OnStateExit(AiState* previousState, AiState* newState) override;
    bool OnTrigger(Trigger trigger, Engine::Collider2D* my, Engine::Collider2D* other) override;
    void FixedUpdate() override;

    // The pairing picks; each empties targetsList.
    Engine::GameObject* GetTargetHero();
    Engine::GameObject* GetTargetMonster();
    Engine::GameObject* GetNearestTarget();

private:
    void LoseTarget();
    void OnStay(Engine::Collider2D* my, Engine::Collider2D& other);
    void Strike(Attack& attack);
    // This object's first mover and pairing view, found again only once the
    // kept one is gone (a later one of the same type comes after it).
    NavAgent* Mover();
    BattleUnit* Self();

    Engine::Ref<NavAgent> mover_;
    Engine::Ref<BattleUnit> self_;
};
