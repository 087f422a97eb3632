#pragma once

#include <string>
#include <vector>

// One saved hero of the roster. `canEquip` is a hint recomputed from the
// inventory and never stored, so it reads false after a load.
struct HeroData {
    std::string name;
    int hp = 0;
    int xp = 0;
    int level = 0;  // 0-based; shown as level + 1
    std::string weapon;
    std::string armor;
    std::string amulet;
    std::string rank;  // "" for the classless hero, "Warrior" or "Archer"
    bool consumed = false;
    bool canEquip = false;
    bool canUpgrade = false;

    HeroData() = default;
    HeroData(std::string name, int level, std::string weapon, std::string armor, std::string amulet, std::string rank);

    // Item string of equipment slot 0 (weapon), 1 (armor) or 2 (amulet); "" otherwise.
    std::string Get(int equip) const;
    // Any other slot is ignored.
    void Set(int equip, std::string value);
    void SetUpgrade() { canUpgrade = false; }
    // Recomputes canEquip from the inventory through the item rules
    // (EquipHints), then raises ON_CAN_EQUIPED with this hero. The form
    // without an argument reads the published save's inventory.
    void SetEquip(const std::vector<std::string>& inventory);
    void SetEquip();

    template <class V>
    void Visit(V& v) {
        v("name", name);
        v("hp", hp);
        v("xp", xp);
        v("level", level);
        v("weapon", weapon);
        v("armor", armor);
        v("amulet", amulet);
        v("rank", rank);
        v("consumed", consumed);
        v("canUpgrade", canUpgrade);
    }
};
