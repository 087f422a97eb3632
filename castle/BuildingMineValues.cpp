/*
 * Builds a mine's lines: the rate and store of one level from its income key, or the present rate
 * and waiting coins from the castle and mine totals.
 */
#include "castle/BuildingMineValues.h"

#include "castle/CastleView.h"
#include "castle/MineView.h"
#include "kit/SaturatingInt.h"

#include <cstdint>

std::vector<std::string> BuildingMineValues::Lines(int level) const {
    // Multiplied in 64 bits and capped to the int range when shown. An income of 6 reads as 6/sec
    // with a store of 6 * 25 = 150.
    const std::int64_t income = std::int64_t{ValueAt(_valueName, level)} * CastleView::kIncomeFactor;
    return {"<sprite=0> +" + Text(WickerTools::SaturateToInt(income)) + "/sec",
            "<sprite=\"icons_building\" index=17> +" + Text(WickerTools::SaturateToInt(income * 25))};
}

std::vector<std::string> BuildingMineValues::CurrentLines() const {
    const std::string& id = _upgradeCastle->Name;
    // Looked up with find, so reading adds no entry; a mine without one has 0 coins waiting.
    const auto it = MineView::accumulatedCoinsOut.find(id);
    const int waiting = it == MineView::accumulatedCoinsOut.end() ? 0 : it->second;
    return {"<sprite=0> " + Text(RoundHalfToEven(static_cast<float>(CastleView::GetMoneyMine(id)) / 5.0f)) + "/sec",
            "<sprite=\"icons_building\" index=17> " + Text(waiting) + "/" + Text(CastleView::GetMoneyMineSafe(id))};
}
