/*
 * Fills a monster record from given values or from one pass over a table, where a blank id or a
 * zero level means "same as above". Later matching rows overwrite earlier ones.
 */
#include "battle/MonsterData.h"

#include "platform/core/Runtime.h"
#include "platform/storage/GameDataTable.h"

#include <utility>

MonsterData::MonsterData(std::string templateName, int hitPoints, int attackDamage, int coins, std::string itemString)
    : template_(std::move(templateName)),
      hp(hitPoints),
      attack(attackDamage),
      reward(coins),
      items(std::move(itemString)) {}

MonsterData::MonsterData(const Engine::GameDataTable& enemys, const std::string& mobId, int level, int coins,
                         const std::string& itemString, int experience, bool isBoss, std::string* bossItem)
    : exp(experience), monsterLevel(level) {
    bool monsterMatches = false;
    bool levelMatches = false;
    std::string path;
    // For example, a row with id, level 1 and "Atack" 10, followed by one with a blank id, level 0
    // and "Health" 50, sets both attack 10 and hp 50.
    for (int row = 0; row < enemys.RowCount(); ++row) {
        const std::string& id = enemys.GetString(row, "MobId");
        if (!id.empty()) {
            monsterMatches = id == mobId;
            if (monsterMatches) path = enemys.GetString(row, "MobName");
        }
        if (!monsterMatches) continue;
        if (const int mobLevel = enemys.GetInt(row, "MobLevel"); mobLevel != 0) levelMatches = mobLevel == level;
        if (!levelMatches) continue;
        const std::string& stat = enemys.GetString(row, "StatType");
        if (stat == "Atack")
            attack = enemys.GetInt(row, "StatValue");
        else if (stat == "Health")
            hp = enemys.GetInt(row, "StatValue");
    }
    // The name from the table is kept only if a runtime exists and has it registered; otherwise
    // the template stays empty.
    if (!path.empty() && Engine::Runtime::HasCurrent() && Engine::Runtime::Current().HasTemplate(path))
        template_ = path;
    if (!isBoss) {
        reward = coins;
        items = itemString;
    } else if (!itemString.empty() && bossItem) {
        *bossItem = itemString;
    }
}
