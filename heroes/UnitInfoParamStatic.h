#pragma once

#include <string>

// The hero a hero panel shows, for the item package's rule on what an
// equipment slot may take: set while a panel shows a hero, IsHero false
// otherwise.
struct UnitInfoParamStatic {
    static inline bool IsHero = false;
    static inline int MinLevel = 0;
    static inline std::string Rank;
};
