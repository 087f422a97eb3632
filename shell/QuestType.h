#pragma once

#include <string>

// Kinds of quest; the saved quest progress stores the number, and a quest's
// id is the value's name followed by its target amount.
enum class QuestType {
    TownHallLevel = 0,
    Goblins = 1,
    HeroLevel = 2,
    GoldMines = 3,
    Earn = 4,
    Bosses = 5,
    Level = 6,
    DaysInRow = 7,
    HeroHouseLevel = 8,
    TroopsCount = 9,
};

// The value's name; a number outside the enum is written as its decimal text.
std::string ToString(QuestType type);
