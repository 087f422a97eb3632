/*
 * Shows the mana mill's progress from its shared instance each frame and passes a tap on to it. A
 * missing mill is treated like one with a fill of 0.
 */
#include "castle/CastleManaView.h"

#include "castle/ManaMillGenerator.h"

#include <string>

void CastleManaView::Update() {
    const ManaMillGenerator* mill = ManaMillGenerator::instance();
    const float fill = mill ? mill->manaFillGenerator : 0.0f;
    const bool running = fill != 0.0f;
    // The fill is 0 without a mill, so running also guards the pointer: the mill is read only when
    // it exists.
    if (_timer) _timer->SetActive(running && mill->timerMana);
    if (_coin) _coin->SetActive(running && !mill->timerMana);
    if (!running) return;
    if (_coinGenerator) _coinGenerator->SetFillAmount(fill);
    if (_coinAccumulated) _coinAccumulated->SetText(std::to_string(mill->manaGenerator));
}

void CastleManaView::Get() {
    if (ManaMillGenerator* mill = ManaMillGenerator::instance()) mill->GetMana();
}
