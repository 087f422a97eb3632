#pragma once

#include "items/ItemCatalogue.h"

#include <memory>

// A small authored catalogue for the item tests: a sword (grade images
// authored 4, 0, 2), two armours (one for Warriors), an amulet with a
// Weapon entry before its Armor entry, a bow for Archers, a potion and an
// item without a bonus entry.
inline std::unique_ptr<ItemCatalogue> TestCatalogue() {
    ItemCatalogue::Sources s;
    s.groups = "strId,id\nAll,0\nWeapon,1\nArmor,2\nPotions,6\n";
    s.items =
        "itemName,itemNameShow,id,rank,sprite,groups\n"
        "Sword2,Short sword,1,,sword,All;Weapon\n"
        "Armor2,,2,,shield,All;Armor\n"
        "Armor3,Steel armour,3,Warrior,shield,All;Armor\n"
        "Necklace1,Amulet,4,,circle_white,All\n"
        "Bow2,Bow,5,Archer,arrow_up,All;Weapon\n"
        "HpPotion,Potion,6,,heart,All;Potions\n"
        "Plain,,7,,star,All\n";
    s.images =
        "itemName,imageName,sprite,durability\n"
        "Sword2,s4,sword_4,4\nSword2,s0,sword_0,0\nSword2,s2,sword_2,2\n";
    s.bonuses =
        "itemName,heroBonusType,index,value,levelReq\n"
        "Sword2,Weapon,2,5;6;7;8;9;10;11,1;1;2;3;4;5;6\n"
        "Armor2,Armor,3,10;12;14;16;18;20;22,1;1;1;3;3;5;5\n"
        "Armor3,Armor,4,20;25;30;35;40;45;50,1;2;3;4;5;6;7\n"
        "Necklace1,Weapon,5,10;10;10;10;10;10;10,1;1;1;1;1;1;1\n"
        "Necklace1,Armor,5,20;20;20;20;20;20;20,1;1;1;1;1;1;1\n"
        "Bow2,Weapon,6,8;9;10;11;12;13;14,1;1;1;1;1;1;1\n";
    return ItemCatalogue::Parse(s, "test");
}

// Installs TestCatalogue() as the shared catalogue while it lives; declare it
// before members that read ItemCatalogue::Shared().
struct InstalledTestCatalogue {
    InstalledTestCatalogue() { ItemCatalogue::Install(TestCatalogue()); }
    ~InstalledTestCatalogue() { ItemCatalogue::Install(nullptr); }
    InstalledTestCatalogue(const InstalledTestCatalogue&) = delete;
    InstalledTestCatalogue& operator=(const InstalledTestCatalogue&) = delete;
};
