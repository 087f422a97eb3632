#pragma once

#include "meta/Bonus.h"

#include <memory>
#include <set>
#include <vector>

// The draw pool of the bonus tickets: copies of the authored entries for the
// level, drawn by weight without repeats until the pool runs empty and is
// built again. Owned by the main ticket panel; the additional ticket draws
// from it too.
class BonusStore {
public:
    std::vector<Bonus> _bonuses;
    std::set<BonusType> bonusesUp;
    std::shared_ptr<Bonus> _currentBonus;
    const DataBonusStore* _dataBonusStore = nullptr;
    int _level = 0;

    // The saved level index, or 2 in the UI test scene.
    explicit BonusStore(const DataBonusStore* data);
    BonusStore(const DataBonusStore* data, int level);

    void PopulateBonuses();
    // A fresh copy of a drawn entry, or none when the level has no entries.
    std::shared_ptr<Bonus> GetRandomBonus();
    void ChanceUp(BonusType t) { bonusesUp.insert(t); }
    void ChanceDown(BonusType t) { bonusesUp.erase(t); }
};
