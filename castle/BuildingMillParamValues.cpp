/*
 * Turns the mill's table values into the lines of one level, and the live castle's totals into the
 * lines of the current bonus. Both coin rates divide by the castle's duration, taken as 10 seconds
 * while there is no castle.
 */
#include "castle/BuildingMillParamValues.h"

#include "castle/CastleView.h"
#include "kit/SaturatingInt.h"

std::vector<std::string> BuildingMillParamValues::Lines(int level) const {
    const CastleView* view = CastleView::instance();
    const float duration = view ? view->Duration() : 10.0f;
    // Widened to 64 bits before multiplying, so the products can't overflow an int. An income of 2
    // over 10 seconds gives 2 * 10 / 10 = 2/sec and a store of 2 * 50 = 100.
    const std::int64_t income = std::int64_t{ValueAt("IncomeSoftCurrency", level)} * CastleView::kIncomeFactor;
    const int mana = ValueAt("ManaMill", level);
    // Without mana the second line is empty rather than left out, which keeps the store in the
    // third slot.
    return {"<sprite=0> +" + Text(RoundHalfToEven(static_cast<float>(income * 10) / duration)) + "/sec",
            mana > 0 ? "<sprite=\"icons_currency\" index=8>+" + Text(mana) + "/sec" : "",
            "<sprite=\"icons_building\" index=17> +" + Text(WickerTools::SaturateToInt(income * 50))};
}

std::vector<std::string> BuildingMillParamValues::CurrentLines() const {
    const CastleView* view = CastleView::instance();
    const float duration = view ? view->Duration() : 10.0f;
    const int coins = view ? view->GenerateCoins() : 0;
    return {"<sprite=0> " + Text(RoundHalfToEven(static_cast<float>(coins) / duration)) + "/sec",
            "<sprite=\"icons_currency\" index=8> " + Text(CastleView::manaMill) + "/sec",
            "<sprite=\"icons_building\" index=17> " + Text(view ? view->_bonusCoinsSafe : 0) + " Max"};
}
