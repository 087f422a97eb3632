#include "shell/HeroData.h"

#include <utility>

HeroData::HeroData(std::string name_, int level_, std::string weapon_, std::string armor_, std::string amulet_,
                   std::string rank_)
    : name(std::move(name_)),
      level(level_),
      weapon(std::move(weapon_)),
      armor(std::move(armor_)),
      amulet(std::move(amulet_)),
      rank(std::move(rank_)) {}

std::string HeroData::Get(int equip) const {
    switch (equip) {
        case 0:
            return weapon;
        case 1:
            return armor;
        case 2:
            return amulet;
        default:
            return {};
    }
}

void HeroData::Set(int equip, std::string value) {
    switch (equip) {
        case 0:
            weapon = std::move(value);
            break;
        case 1:
            armor = std::move(value);
            break;
        case 2:
            amulet = std::move(value);
            break;
        default:
            break;
    }
}
