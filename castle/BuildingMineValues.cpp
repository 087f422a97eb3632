#include "castle/BuildingMineValues.h"

#include "castle/CastleView.h"
#include "kit/SaturatingInt.h"

#include <cstdint>

std::vector<std::string> BuildingMineValues::Lines(int level) const {
    const int income = ValueAt(_valueName, level);
    return {"<sprite=0> +" + Text(income) + "/sec",
            "<sprite=\"icons_building\" index=17> +" + Text(WickerTools::SaturateToInt(std::int64_t{income} * 25))};
}

std::vector<std::string> BuildingMineValues::CurrentLines() const {
    const std::string& id = _upgradeCastle->Name;
    // The coins waiting in the mine come from the mines' view, which is not in
    // the tree yet; none are waiting until it is.
    const int waiting = 0;
    return {"<sprite=0> " + Text(RoundHalfToEven(static_cast<float>(CastleView::GetMoneyMine(id)) / 5.0f)) + "/sec",
            "<sprite=\"icons_building\" index=17> " + Text(waiting) + "/" + Text(CastleView::GetMoneyMineSafe(id))};
}
