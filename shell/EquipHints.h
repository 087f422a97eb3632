#pragma once

#include <functional>
#include <string>
#include <vector>

struct HeroData;

// What the heroes' equip hint needs of the item rules, which live above the
// shell: the item subsystem fills the hook when a level scene's item objects
// are made and clears it when they go. Unset (outside level scenes) no hero
// is told it could improve.
struct EquipHints {
    // Whether some inventory entry would improve the hero and may be worn by it.
    std::function<bool(const HeroData& hero, const std::vector<std::string>& inventory)> betterItemOwned;

    static EquipHints& Hooks();
};
