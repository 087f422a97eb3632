/*
 * Builds the tax office's lines: a level's workers and pay bonus from the table, or the present
 * worker limit, capacity and bonus from the shared tax state.
 */
#include "castle/BuildingTaxParamValues.h"

#include "castle/TaxView.h"
#include "castle/TaxWorkerCounter.h"

std::vector<std::string> BuildingTaxParamValues::Lines(int level) const {
    const int count = ValueAt("TaxCount", level);
    // A level without a worker leaves this slot empty, and the percent line stays in the second.
    return {count > 0 ? "<sprite=\"icons_building\" index=19> " + Text(count) : "",
            "<sprite=\"icons_building\" index=21> +" + Text(ValueAt("TaxIncomeSoftCurrency", level)) + "%"};
}

std::vector<std::string> BuildingTaxParamValues::CurrentLines() const {
    const TaxWorkerCounter* workers = TaxWorkerCounter::instance;
    if (!workers || workers->MaxSpawns == 0) return {"None"};
    // Mult is a fraction: 0.05 * 100 is rounded to 5, so float error does not show.
    return {"<sprite=\"icons_building\" index=19> " + Text(workers->MaxSpawns),
            "<sprite=\"icons_building\" index=22> " + Text(TaxView::Capacity),
            "<sprite=\"icons_building\" index=21> +" + Text(RoundHalfToEven(TaxView::Mult * 100.0f)) + "%"};
}
