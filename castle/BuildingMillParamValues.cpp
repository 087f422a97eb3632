#include "castle/BuildingMillParamValues.h"

#include "castle/CastleView.h"
#include "kit/SaturatingInt.h"

std::vector<std::string> BuildingMillParamValues::Lines(int level) const {
    const CastleView* view = CastleView::instance();
    const float duration = view ? view->Duration() : 10.0f;
    const int income = ValueAt("IncomeSoftCurrency", level);
    const int mana = ValueAt("ManaMill", level);
    return {"<sprite=0> +" + Text(RoundHalfToEven(static_cast<float>(std::int64_t{income} * 10) / duration)) + "/sec",
            mana > 0 ? "<sprite=\"icons_currency\" index=8>+" + Text(mana) + "/sec" : "",
            "<sprite=\"icons_building\" index=17> +" + Text(WickerTools::SaturateToInt(std::int64_t{income} * 50))};
}

std::vector<std::string> BuildingMillParamValues::CurrentLines() const {
    const CastleView* view = CastleView::instance();
    const float duration = view ? view->Duration() : 10.0f;
    const int coins = view ? view->GenerateCoins() : 0;
    return {"<sprite=0> " + Text(RoundHalfToEven(static_cast<float>(coins) / duration)) + "/sec",
            "<sprite=\"icons_currency\" index=8> " + Text(CastleView::manaMill) + "/sec",
            "<sprite=\"icons_building\" index=17> " + Text(view ? view->_bonusCoinsSafe : 0) + " Max"};
}
