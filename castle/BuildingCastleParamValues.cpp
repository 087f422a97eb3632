/*
 * Builds the castle's three lines in two forms: Lines shows what a level adds, from values looked
 * up by key and level, and CurrentLines shows the present state from the castle view and the
 * saver. Both turn coins per cycle into coins per second.
 */
#include "castle/BuildingCastleParamValues.h"

#include "castle/CastleView.h"
#include "shell/GameData.h"

namespace {

// Duration and coins of the castle's cycle, or 10 s and 0 without a castle model.
float Duration() {
    const CastleView* view = CastleView::instance();
    return view ? view->Duration() : 10.0f;
}
int Coins() {
    const CastleView* view = CastleView::instance();
    return view ? view->GenerateCoins() : 0;
}

}  // namespace

std::vector<std::string> BuildingCastleParamValues::Lines(int level) const {
    const int people = ValueAt("PeopleCount", level);
    // Widening to 64 bits first keeps the multiplication by 10 from overflowing. Without people
    // the third line is empty, not missing.
    return {"<sprite=0> +" +
                Text(RoundHalfToEven(static_cast<float>(std::int64_t{ValueAt("IncomeSoftCurrency", level)} * 10 *
                                                        CastleView::kIncomeFactor) /
                                     Duration())) +
                "/sec",
            "<sprite=\"icons_building\" index=15> +1", people >= 1 ? "<sprite=2> " + Text(people) : ""};
}

std::vector<std::string> BuildingCastleParamValues::CurrentLines() const {
    const Saver* saver = Game::Data::saver;
    return {"<sprite=0> " + Text(RoundHalfToEven(static_cast<float>(Coins()) / Duration())) + "/sec",
            "<sprite=\"icons_building\" index=15> " + Text(saver ? saver->GetLevel("Castle") : 0),
            "<sprite=2> " + Text(CastleView::heroLimit)};
}
