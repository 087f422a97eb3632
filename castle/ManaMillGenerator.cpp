/*
 * Turns the age of a stored start time into mana that can be collected. Update works out the
 * amount, the fill and the flag afresh each time, so nothing adds up between frames. GetMana pays
 * the amount from the latest Update into the save's xp and restarts the clock.
 */
#include "castle/ManaMillGenerator.h"

#include "castle/CastleView.h"
#include "platform/text/Rounding.h"
#include "services/AnalyticsMediatorManager.h"
#include "shell/GameData.h"
#include "shell/Saver.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

const SavedSlot* MillSlot() {
    const Saver* saver = Game::Data::saver;
    if (!saver) return nullptr;
    for (const SavedSlot& s : saver->savedSlots)
        if (s.name == "Mill") return &s;
    return nullptr;
}

// The range is checked in long double, where the product cannot overflow; only a result known to
// fit an int is then multiplied exactly. 21600 x 100000 x 1 exceeds the int limit and gives
// 2147483647.
int SaturatedProduct(std::int64_t a, std::int64_t b, std::int64_t c) {
    const long double p = static_cast<long double>(a) * static_cast<long double>(b) * static_cast<long double>(c);
    if (p >= static_cast<long double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (p <= 0) return 0;
    return static_cast<int>(a * b * c);
}

}  // namespace

void ManaMillGenerator::Awake() {
    s_instance = this;
    _dateTimeMana.Load();
}

void ManaMillGenerator::OnDestroy() {
    // Leaves the pointer alone if another instance has replaced this one.
    if (s_instance.Get() == this) s_instance.Reset();
}

void ManaMillGenerator::ResetManaTimer() {
    _dateTimeMana.Reset();
    manaGenerator = 0;
    manaFillGenerator = 0;
    timerMana = true;
}

void ManaMillGenerator::Update() {
    const SavedSlot* mill = MillSlot();
    if (!mill) return;
    if (!_dateTimeMana.IsSet()) ResetManaTimer();
    const float s = _dateTimeMana.ElapsedSeconds();
    manaFillGenerator = s / 10.0f;
    // Exactly 10 s still counts as filling.
    timerMana = manaFillGenerator <= 1.0f;
    const std::int64_t seconds = std::min<std::int64_t>(Engine::RoundHalfToEven(s), MAX_TIME);
    // Selection 0 means factor 1: 25 s at rate 2 with selection 1 give 25 x 2 x 2 = 100.
    manaGenerator = SaturatedProduct(seconds, CastleView::manaMill, std::int64_t{mill->selected} + 1);
}

void ManaMillGenerator::GetMana() {
    if (manaGenerator > 0) {
        if (Saver* saver = Game::Data::saver) {
            saver->xp = static_cast<int>(
                std::min<std::int64_t>(std::int64_t{saver->xp} + manaGenerator, std::numeric_limits<int>::max()));
            AnalyticsMediatorManager::CurrencyGet("Mill", manaGenerator, CurrencyType::other, CurrencyName::Mana,
                                                  saver->soft, "main");
        }
    }
    manaGenerator = 0;
    ResetManaTimer();
}
