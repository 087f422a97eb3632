#pragma once

#include <functional>
#include <span>
#include <string>

class HeroView;
struct HeroData;

// The merge of placed heroes into one. The hero at `trained` takes `rank`
// (kept when empty), dies without its death handler (so it is not brought
// back) and is spawned again by `spawn` with its name; every other placed hero
// returns its armour, weapon and amulet to the inventory, is consumed and dies.
// Empty places are skipped. Returns the trained hero's record in the save, or
// nullptr.
HeroData* MergeHeroes(std::span<HeroView* const> placed, int trained, const std::string& rank,
                      const std::function<void(const std::string& name)>& spawn);

// The hero's unit stands and has a saved record.
bool HeroAlive(const HeroView* hero);
