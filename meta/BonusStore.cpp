/*
 * Both constructors fill the pool at once for a fixed level; each draw then refills it if empty,
 * refreshes the up flags and takes one entry out.
 */
#include "meta/BonusStore.h"

#include "platform/core/Runtime.h"
#include "shell/GameData.h"
#include "shell/Saver.h"
#include "shell/ui/HelperFramework.h"

#include <algorithm>

namespace {
int SceneLevel() {
    if (Engine::Runtime::Current().ActiveScene().name() == "SceneTestUI") return 2;
    const Saver* saver = Game::Data::saver;
    return saver ? saver->level : 0;
}
}  // namespace

BonusStore::BonusStore(const DataBonusStore* data) : BonusStore(data, SceneLevel()) {}

BonusStore::BonusStore(const DataBonusStore* data, int level) : _dataBonusStore(data), _level(level) {
    PopulateBonuses();
}

void BonusStore::PopulateBonuses() {
    _bonuses.clear();
    if (!_dataBonusStore) return;
    int id = 0;
    // Both bounds are inclusive, and ids count only the kept entries, so each is unique within one
    // pool.
    for (const Bonus& b : _dataBonusStore->Bonuses())
        if (b._min <= _level && _level <= b._max) _bonuses.push_back(Bonus::CopyOf(id++, b));
}

std::shared_ptr<Bonus> BonusStore::GetRandomBonus() {
    if (_bonuses.empty()) PopulateBonuses();
    if (_bonuses.empty()) return nullptr;
    for (Bonus& b : _bonuses) b.isUp = bonusesUp.count(b._bonusType) > 0;
    // Held by value, since a reference into the pool would dangle after the erase below.
    const Bonus drawn = HelperFramework::RandomByChance(_bonuses);
    _currentBonus = std::make_shared<Bonus>(Bonus::CopyOf(drawn));
    std::erase_if(_bonuses, [&](const Bonus& b) { return b._id == drawn._id; });
    return _currentBonus;
}
