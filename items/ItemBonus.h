#pragma once

#include <array>
#include <string_view>

namespace Stowline {
class Item;
}

enum class HeroBonusType { Weapon = 0, Armor = 1 };

// One authored bonus of an item: a damage (Weapon) or hit-point (Armor) value
// and a minimum hero level (counted from 1) for every grade 0 to 6, and the
// item's look on the hero's skeleton. An amulet has one entry of each kind.
struct ItemBonus {
    static constexpr int kGrades = 7;

    Stowline::Item* item = nullptr;
    HeroBonusType heroBonusType = HeroBonusType::Weapon;
    std::array<int, kGrades> value{};
    std::array<int, kGrades> levelReq{1, 1, 1, 1, 1, 1, 1};
    int index = 1;

    static bool IsGrade(int grade) { return grade >= 0 && grade < kGrades; }
};
