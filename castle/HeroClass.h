#pragma once

class ClassParams;

// The three hero classes whose stats the castle's buildings raise, in the
// order the bonuses are handed on.
enum class HeroClass { Adventurer, Warrior, Archer };

// The heroes' live class table of that class (the spawn point's); nullptr
// when none is loaded.
ClassParams* ParamsOf(HeroClass heroClass);
