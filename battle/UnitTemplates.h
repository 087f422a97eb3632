#pragma once

#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Runtime;
}  // namespace Engine

// What tells one battle unit template from another: side, figure, health,
// attacks and their zones.
struct UnitSpec {
    std::string tag;                    // "Enemy" (the player's side) or "Defender" (monsters)
    std::string armature;               // figure name in the armature data set; empty: no figure
    std::string dataSet;                // armature data set
    std::vector<std::string> zoneTags;  // what the attack zones react to
    int hitpoints = 10;
    int damage = 1;
    float cooldown = 1;
    float fireDelay = 0.3f;
    float speed = 1;
    float meleeRange = 0.6f;   // 0: no melee attack
    float rangedRange = 0;     // 0: no ranged attack
    std::string projectile;    // the ranged attack's projectile template
    bool withMove = false;     // a monster that walks to its hut slot first
    bool onNavMesh = false;    // walks with a navigation agent and patrols (heroes)
    bool regenerates = false;  // a monster's regeneration when left alone
};

// Builders of the battle side of unit templates: root components (AI host,
// simple mover, effect controller, damage taker), the states with the rows
// that make them fight (idle -> attack on a zone stay, attack -> idle when
// no target is left), the attack zones, the figure and both health bars.
// The hero classes' templates carry no hero logic; the heroes add it.
class UnitTemplates {
public:
    static void BuildUnit(Engine::GameObject& root, const UnitSpec& spec);
    static UnitSpec HeroSpec(const std::string& heroClass);
    static UnitSpec PlainMonsterSpec();
    // "HeroUnitAdventurer", "HeroUnitWarrior", "HeroUnitArcher", "PlainMonster".
    static void Register(Engine::Runtime& runtime);
};
