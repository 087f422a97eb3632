/*
 * Builds the authored bonus list and makes copies of its entries. MakeAuthored turns a table of
 * rows into Bonus objects, Authored keeps the result for the rest of the run, and CopyOf gives a
 * separate entry that can be changed without touching the list.
 */
#include "meta/Bonus.h"

Bonus Bonus::CopyOf(const Bonus& source) { return CopyOf(source._id, source); }

Bonus Bonus::CopyOf(int id, const Bonus& source) {
    Bonus copy(id);
    copy._bonusType = source._bonusType;
    copy._rewardValue = source._rewardValue;
    // Chance() rather than _chance: a raised source with 100 and 300 gives a copy whose _chance is
    // 300. isUp is not copied, so the copy goes on reporting that 300.
    copy._chance = source.Chance();
    copy._chanceUp = source._chanceUp;
    copy._min = source._min;
    copy._max = source._max;
    copy._rechargeDuration = source._rechargeDuration;
    copy._activeTime = source._activeTime;
    copy._effectMultiplier = source._effectMultiplier;
    copy._anotherPrice = source._anotherPrice;
    copy._iconSprite = source._iconSprite;
    return copy;
}

namespace {

DataBonusStore MakeAuthored() {
    // The rows are filled by position, so a new member needs its value at the same place in the
    // rows.
    struct Row {
        const char* name;
        BonusType type;
        int reward;
        int chance, chanceUp;
        float recharge, active;
        int multiplier, price;
        const char* icon;
    };
    // Timed boosts first, then the instant pay-outs (the additional ticket
    // offers only those). The affordability check raises the castle boost
    // and the extra income while no building can be bought.
    const Row rows[] = {
        {"Castle boost", BonusType::CASTLE_BOOST, 0, 100, 300, 60, 120, 2, 10, "bonus/castle_boost"},
        {"Mine boost", BonusType::MINE_BOOST, 0, 100, 100, 60, 120, 4, 10, "bonus/mine_boost"},
        {"Move faster", BonusType::MOVE_FASTER, 0, 100, 100, 60, 90, 2, 10, "bonus/move_faster"},
        {"Health", BonusType::HEALTH, 0, 100, 100, 60, 120, 0, 10, "bonus/health"},
        {"Extra income", BonusType::EXTRA_INCOME, 0, 100, 300, 45, 0, 0, 5, "bonus/extra_income"},
        {"Gems", BonusType::GEMS, 5, 100, 100, 60, 0, 0, 0, "bonus/gems"},
        {"Chest", BonusType::CHEST, 0, 100, 100, 60, 0, 0, 10, "bonus/chest"},
        {"Mana", BonusType::MANA, 0, 100, 100, 45, 0, 0, 5, "bonus/mana"},
    };
    DataBonusStore data;
    for (const Row& r : rows) {
        // What the table leaves out keeps its default, such as levels 1 to 80 and id 0.
        Bonus b;
        b.name = r.name;
        b._bonusType = r.type;
        b._rewardValue = r.reward;
        b._chance = r.chance;
        b._chanceUp = r.chanceUp;
        b._rechargeDuration = r.recharge;
        b._activeTime = r.active;
        b._effectMultiplier = r.multiplier;
        b._anotherPrice = r.price;
        b._iconSprite = r.icon;
        data._bonuses.push_back(std::move(b));
    }
    return data;
}

}  // namespace

const DataBonusStore& DataBonusStore::Authored() {
    // Built on the first call and shared by later ones, so the returned reference stays valid.
    static const DataBonusStore data = MakeAuthored();
    return data;
}
