#pragma once

// The three hero classes whose stats the castle's buildings raise, in the
// order the bonuses are handed on.
enum class HeroClass { Adventurer, Warrior, Archer };
