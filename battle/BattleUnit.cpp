/*
 * Finds a unit's BattleUnit component; a null object gives nullptr.
 */
#include "battle/BattleUnit.h"

BattleUnit* BattleUnit::Of(const Engine::GameObject* unit) { return unit ? unit->GetComponent<BattleUnit>() : nullptr; }
