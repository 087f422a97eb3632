/*
 * Adds the building bonuses to a class's base values and reads its level table through one bounded
 * row lookup; a new bonus is stored and then announced.
 */
#include "heroes/ClassParams.h"

#include "kit/SaturatingInt.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

using WickerTools::SaturatingAdd;

}  // namespace

int ClassParams::Class_Hp() const { return SaturatingAdd(Class_Base_Hp, BonusHp); }

int ClassParams::Class_Dmg() const { return SaturatingAdd(Class_Base_Dmg, BonusDmg); }

// Must test for an empty table before the clamp: last would be -1, and a clamp whose high bound is
// below its low one is undefined. A negative level reads the first row.
const BaseLevelParam* ClassParams::Row(int level) const {
    if (_levelParams.empty()) return nullptr;
    const int last = static_cast<int>(_levelParams.size()) - 1;
    return &_levelParams[static_cast<size_t>(std::clamp(level, 0, last))];
}

int ClassParams::GetLevelHp(int level) const {
    const BaseLevelParam* row = Row(level);
    return row ? row->health : 0;
}

int ClassParams::GetLevelAttack(int level) const {
    const BaseLevelParam* row = Row(level);
    return row ? row->attack : 0;
}

void ClassParams::AddHpBonus(int bonus) {
    // Stored before the event, so subscribers get the new total: base 500 and bonus 10 send 510.
    BonusHp = SaturatingAdd(BonusHp, bonus);
    OnHpChanged.Invoke(Class_Hp());
}

void ClassParams::AddDmgBonus(int bonus) {
    BonusDmg = SaturatingAdd(BonusDmg, bonus);
    OnDmgChanged.Invoke(Class_Dmg());
}

void ClassParams::Dispose() {
    OnHpChanged.Clear();
    OnDmgChanged.Clear();
}
