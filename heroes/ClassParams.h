#pragma once

#include "platform/core/Event.h"

#include <string>
#include <vector>

// Stats of one level of a hero class.
struct BaseLevelParam {
    int attack = 0;
    int health = 0;
};

// One hero class's base values, the building bonuses added so far and its
// level table (index = 0-based hero level). A rising bonus is told to the
// class's living heroes through the two events with the new class total.
// An empty level table reads 0; a level past the table reads the last row.
class ClassParams {
public:
    Engine::Event<int> OnHpChanged;
    Engine::Event<int> OnDmgChanged;
    std::string Class_Name;
    int Class_Base_Hp = 0;
    int Class_Base_Dmg = 0;
    int Position = 0;
    int BonusHp = 0;
    int BonusDmg = 0;

    ClassParams(int baseHp, int baseDmg) : Class_Base_Hp(baseHp), Class_Base_Dmg(baseDmg) {}
    explicit ClassParams(std::vector<BaseLevelParam> levels) : _levelParams(std::move(levels)) {}
    virtual ~ClassParams() = default;

    int Class_Hp() const;
    int Class_Dmg() const;
    int GetLevelHp(int level) const;
    int GetLevelAttack(int level) const;
    int BaseLevelHp() const { return GetLevelHp(0); }
    int BaseLevelDmg() const { return GetLevelAttack(0); }
    void AddHpBonus(int bonus);
    void AddDmgBonus(int bonus);
    const std::vector<BaseLevelParam>& Levels() const { return _levelParams; }

    // Drops every subscriber of both events.
    virtual void Dispose();

private:
    const BaseLevelParam* Row(int level) const;
    std::vector<BaseLevelParam> _levelParams;
};
