#pragma once

#include <map>
#include <string>

// A bonus of one hero class.
struct ClassBonus {
    std::string Class_Name;
    int Bonus = 0;
};

// Per-class hit-point and attack bonuses by class name, added up. The live
// class bonuses are those of the class tables (ClassParams); this registry
// stands beside them and nothing in play reads it.
class ClassBonusesController {
public:
    static void AddHpBonus(const std::string& className, int bonus) { AddValue(hpBonuses(), className, bonus); }
    static void AddAttackBonus(const std::string& className, int bonus) { AddValue(attackBonuses(), className, bonus); }
    // 0 for a class without an entry.
    static int GetHpBonus(const std::string& className) { return Get(hpBonuses(), className); }
    static int GetAttackBonus(const std::string& className) { return Get(attackBonuses(), className); }
    static void Dispose() {
        hpBonuses().clear();
        attackBonuses().clear();
    }

private:
    using Map = std::map<std::string, int>;
    static Map& hpBonuses() {
        static Map map;
        return map;
    }
    static Map& attackBonuses() {
        static Map map;
        return map;
    }
    static void AddValue(Map& map, const std::string& className, int bonus) { map[className] += bonus; }
    static int Get(const Map& map, const std::string& className) {
        const auto it = map.find(className);
        return it == map.end() ? 0 : it->second;
    }
};
