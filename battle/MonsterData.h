#pragma once

#include <string>

namespace Engine {
class GameDataTable;
}

// One monster of a hut's list: its template, stats and what it pays when
// killed. Built from the "Enemys" table by monster id and level, or directly
// (the fallback chest). A missing template leaves `template_` empty.
struct MonsterData {
    std::string template_;  // registered template name; empty when missing
    int hp = 0;
    int attack = 0;
    int reward = 0;
    std::string items;
    int exp = 0;
    int monsterLevel = 0;

    MonsterData() = default;
    // Direct form: experience and level 0.
    MonsterData(std::string templateName, int hitPoints, int attackDamage, int coins, std::string itemString);
    // Table form. A boss entry pays nothing itself; its item (when any) is
    // handed to `bossItem` for the level's victory reward.
    MonsterData(const Engine::GameDataTable& enemys, const std::string& mobId, int level, int coins,
                const std::string& itemString, int experience, bool isBoss, std::string* bossItem);
};
