#include "castle/BuildingTaxParamValues.h"

#include "castle/TaxView.h"

std::vector<std::string> BuildingTaxParamValues::Lines(int level) const {
    const int count = ValueAt("TaxCount", level);
    return {count > 0 ? "<sprite=\"icons_building\" index=19> " + Text(count) : "",
            "<sprite=\"icons_building\" index=21> +" + Text(ValueAt("TaxIncomeSoftCurrency", level)) + "%"};
}

std::vector<std::string> BuildingTaxParamValues::CurrentLines() const {
    // The scene's tax-worker counter is not in the tree yet: there is none to
    // show. With one, its limit, TaxView::Capacity and RoundHalfToEven(TaxView::Mult x 100).
    return {"None"};
}
