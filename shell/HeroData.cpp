/*
 * Maps slot numbers to the three equipment strings and refreshes the equip hint. SetEquip asks the
 * rule held by EquipHints first and sends the hero through Dispatcher afterwards, so the event
 * carries a hero whose hint is settled.
 */
#include "shell/HeroData.h"

#include "shell/Dispatcher.h"
#include "shell/EquipHints.h"
#include "shell/GameData.h"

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

void HeroData::SetEquip(const std::vector<std::string>& inventory) {
    // Cleared first, so with no rule installed the hint reads false instead of keeping its last
    // answer.
    canEquip = false;
    if (const auto& rule = EquipHints::Hooks().betterItemOwned) canEquip = rule(*this, inventory);
    // Sent on each call, even when the hint did not change. The payload is a HeroData*, which is
    // the type a receiver has to cast to.
    Dispatcher::Send(HEvent::ON_CAN_EQUIPED, std::any(this));
}

void HeroData::SetEquip() {
    static const std::vector<std::string> kNone;
    // Both branches are lvalues, so the inventory is passed on without a copy.
    SetEquip(Game::Data::saver ? Game::Data::saver->inventory : kNone);
}
