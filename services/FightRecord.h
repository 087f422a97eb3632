#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

// What the battle hands the analytics vocabulary when a team is sent against
// a target: the target's identity and power and, per fighter, the plain
// values the fight report sums up. Filled by the battle, so the vocabulary
// needs nothing above it.
struct FightMember {
    Engine::Ref<Engine::GameObject> unit;  // the fighter's object; ReportHero matches it
    bool hasHeroData = false;              // a hero view with hero data: its class joins the team text
    std::string rank;                      // the hero's class text; empty reads "Adventurer"
    int level = 0;                         // 0-based hero level
    int damage = 0;                        // of the attack component in the fighter's children
    int hitpoints = 0;                     // of the hit-point component in the fighter's children
};

struct FightTarget {
    std::string missionId;
    std::string power;  // the target's power text
    std::vector<FightMember> fighters;
};
